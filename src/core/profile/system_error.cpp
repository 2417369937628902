/*
 * Turns an errno value into text for the user: the errors met in practice map to fixed interface
 * texts, some codes sharing one, and any other value falls back to the system's own message.
 */
#include "profile/system_error.h"

#include <cerrno>
#include <cstring>

namespace vnovla::profile {

texts::Text systemErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return VNOVLA_TEXT("アクセスする権限がありません");
    case EROFS:
        return VNOVLA_TEXT("読み取り専用のファイルシステムです");
    case ENOSPC:
        return VNOVLA_TEXT("ディスクの空き容量が足りません");
    case EDQUOT:
        return VNOVLA_TEXT("ディスクの使用量の上限に達しました");
    case ENOENT:
        return VNOVLA_TEXT("ファイルまたはフォルダがありません");
    case ENOTDIR:
        return VNOVLA_TEXT("フォルダではありません");
    case EISDIR:
        return VNOVLA_TEXT("フォルダです");
    // ENOTSUP gets its own label only where it differs from EOPNOTSUPP; where the two are equal, a
    // second case label of the same value would not compile.
    case ENOSYS:
    case EOPNOTSUPP:
#if EOPNOTSUPP != ENOTSUP
    case ENOTSUP:
#endif
        return VNOVLA_TEXT("このファイルシステムでは使えない操作です");
    case EBUSY:
    case ETXTBSY:
        return VNOVLA_TEXT("使用中です");
    case ELOOP:
        return VNOVLA_TEXT("シンボリックリンクです（安全のためたどりません）");
    case EFBIG:
        return VNOVLA_TEXT("ファイルが大きすぎます");
    case ENAMETOOLONG:
        return VNOVLA_TEXT("名前が長すぎます");
    case EIO:
        return VNOVLA_TEXT("ディスクの読み書きでエラーが起きました");
    case EMFILE:
    case ENFILE:
        return VNOVLA_TEXT("開いているファイルが多すぎます");
    default:
        return texts::Text::verbatim(std::strerror(error));
    }
}

} // namespace vnovla::profile
