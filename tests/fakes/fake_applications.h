#pragma once

#include "platform/applications.h"

#include <deque>
#include <optional>
#include <vector>

namespace vnovla::test {

// The installed applications a test names.
class FakeApplications : public platform::Applications
{
public:
    std::vector<platform::Application> installed() override
    {
        ++reads;
        return applications;
    }
    std::vector<platform::Application> applications;
    int reads = 0;
};

// Answers each pick with the next of `answers` (nothing, a cancel, when none is left).
class FakeApplicationPicker : public platform::ApplicationPicker
{
public:
    std::optional<platform::Application> pickApplication() override
    {
        ++picks;
        if (answers.empty())
            return std::nullopt;
        std::optional<platform::Application> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<platform::Application>> answers;
    int picks = 0;
};

} // namespace vnovla::test
