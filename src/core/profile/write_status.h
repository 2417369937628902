#pragma once

#include "texts/text.h"

#include <string>
#include <utility>

namespace vnovla::profile {

// The outcome of a profile write. A failed write says what could not be stored and why: the
// file concerned, the system's error when one caused it, the refused entry, and a text (a
// catalogue entry with the file and the cause as its values) that the window showing it
// translates.
class [[nodiscard]] WriteStatus
{
public:
    enum class Code {
        Ok,
        InvalidName,   // a section or key that cannot be stored as one line of the file
        InvalidValue,  // a value that cannot be stored as one line of the file
        Unconvertible, // the file holds bytes that cannot be re-encoded without loss
        Io,            // the file could not be read or replaced
        Busy,          // another writer kept the file locked for longer than a write waits
        TooLong,       // a value that a read would give back cut short
        WouldCut,      // switching the file to UTF-8 would cut a value stored before
    };

    WriteStatus() = default;
    static WriteStatus failure(Code code, texts::Text text)
    {
        WriteStatus status;
        status.code_ = code;
        status.text_ = std::move(text);
        return status;
    }
    // A failure of the file itself: which file, and the system's error (errno) when a call
    // failed, 0 when the file's content or another writer was the cause.
    static WriteStatus failure(Code code, texts::Text text, std::string file, int error)
    {
        WriteStatus status = failure(code, std::move(text));
        status.file_ = std::move(file);
        status.error_ = error;
        return status;
    }
    // A refusal of one entry: section and key (UTF-8) say which value could not be stored,
    // so that the caller can name it as the user knows it.
    static WriteStatus failure(Code code, texts::Text text, std::string section, std::string key)
    {
        WriteStatus status = failure(code, std::move(text));
        status.section_ = std::move(section);
        status.key_ = std::move(key);
        return status;
    }

    bool ok() const { return code_ == Code::Ok; }
    explicit operator bool() const { return ok(); }
    Code code() const { return code_; }
    // What the user reads, to be translated where it is shown.
    const texts::Text& text() const { return text_; }
    // The same in Japanese, for logs and the command-line tool.
    std::string message() const { return text_.japanese(); }
    // The file the failure concerns, or empty for a refused value.
    const std::string& file() const { return file_; }
    // The system's error (errno) that stopped the write, or 0.
    int error() const { return error_; }
    // The entry refused, or empty when the refusal is not about one entry.
    const std::string& section() const { return section_; }
    const std::string& key() const { return key_; }

private:
    Code code_ = Code::Ok;
    texts::Text text_;
    std::string file_;
    int error_ = 0;
    std::string section_;
    std::string key_;
};

} // namespace vnovla::profile
