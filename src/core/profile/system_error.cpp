#include "profile/system_error.h"

#include <cerrno>
#include <cstring>

namespace vnovla::profile {

std::string systemErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "アクセスする権限がありません";
    case EROFS:
        return "読み取り専用のファイルシステムです";
    case ENOSPC:
        return "ディスクの空き容量が足りません";
    case EDQUOT:
        return "ディスクの使用量の上限に達しました";
    case ENOENT:
        return "ファイルまたはフォルダがありません";
    case ENOTDIR:
        return "フォルダではありません";
    case EISDIR:
        return "フォルダです";
    case ENOSYS:
    case EOPNOTSUPP:
#if EOPNOTSUPP != ENOTSUP
    case ENOTSUP:
#endif
        return "このファイルシステムでは使えない操作です";
    case EBUSY:
    case ETXTBSY:
        return "使用中です";
    case ELOOP:
        return "シンボリックリンクです（安全のためたどりません）";
    case EFBIG:
        return "ファイルが大きすぎます";
    case ENAMETOOLONG:
        return "名前が長すぎます";
    case EIO:
        return "ディスクの読み書きでエラーが起きました";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    default:
        return std::strerror(error);
    }
}

} // namespace vnovla::profile
