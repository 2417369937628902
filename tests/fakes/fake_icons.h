#pragma once

#include "pages/page_face.h"
#include "platform/icons.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vnovla::test {

// The desktop's pictures as a test scripts them, recording every request and its size.
// A request is answered by `draw` when a test sets it; otherwise a request listed in
// `available` gets a 1 × 1 picture whose one pixel tells which request it answers, a path with
// a colour in `colours` a square of that colour, and anything else the empty picture, as a
// missing file or an index past the last icon does.
class FakeIcons : public platform::Icons
{
public:
    std::string associatedProgram(const std::string& path) override
    {
        const auto found = associations.find(path);
        if (found != associations.end())
            return found->second;
        return everyFileOpensItself ? path : std::string();
    }

    platform::Picture picture(const pages::IconRequest& request, int sizePixels) override
    {
        requests.push_back(request);
        sizes.push_back(sizePixels);
        if (draw)
            return draw(request, sizePixels);
        for (std::size_t row = 0; row < available.size(); ++row) {
            if (available[row] == request)
                return {1, 1, {pixelFor(row)}};
        }
        if (const auto colour = colours.find(request.path); colour != colours.end())
            return filled(sizePixels, colour->second);
        return {};
    }

    std::uint64_t defaultApplicationsStamp() override { return stamp; }

    // The pixel of the picture answering available[row].
    static std::uint32_t pixelFor(std::size_t row)
    {
        return 0xFF000000u | static_cast<std::uint32_t>(row + 1);
    }

    // A square picture of one colour.
    static platform::Picture filled(int sizePixels, std::uint32_t colour)
    {
        return {
            sizePixels, sizePixels,
            std::vector<std::uint32_t>(static_cast<std::size_t>(sizePixels * sizePixels), colour)};
    }

    // How many pictures were asked for.
    std::uint32_t calls() const { return static_cast<std::uint32_t>(requests.size()); }

    std::function<platform::Picture(const pages::IconRequest&, int)> draw;
    std::vector<pages::IconRequest> available;
    std::map<std::string, std::uint32_t> colours;
    std::map<std::string, std::string> associations;
    // With no association listed: a file is its own program (true) or has none (false).
    bool everyFileOpensItself = false;
    std::uint64_t stamp = 0;
    std::vector<pages::IconRequest> requests;
    std::vector<int> sizes;
};

} // namespace vnovla::test
