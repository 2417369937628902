#pragma once

#include <string>
#include <utility>

namespace vnovla::profile {

// The outcome of a profile write. A failed write names what could not be stored and why,
// in a sentence the caller can show to the user as it is.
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
    static WriteStatus failure(Code code, std::string message)
    {
        WriteStatus status;
        status.code_ = code;
        status.message_ = std::move(message);
        return status;
    }
    // A refusal of one entry: section and key (UTF-8) say which value could not be stored,
    // so that the caller can name it as the user knows it.
    static WriteStatus failure(Code code, std::string message, std::string section, std::string key)
    {
        WriteStatus status = failure(code, std::move(message));
        status.section_ = std::move(section);
        status.key_ = std::move(key);
        return status;
    }

    bool ok() const { return code_ == Code::Ok; }
    explicit operator bool() const { return ok(); }
    Code code() const { return code_; }
    const std::string& message() const { return message_; }
    // The entry refused, or empty when the refusal is not about one entry.
    const std::string& section() const { return section_; }
    const std::string& key() const { return key_; }

private:
    Code code_ = Code::Ok;
    std::string message_;
    std::string section_;
    std::string key_;
};

} // namespace vnovla::profile
