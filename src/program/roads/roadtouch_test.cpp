// roadtouch_test.cpp -- the roads touch only what they find drawn: read off the road sources, the
// program's touch (ProgramRun's Touch and Click) is called only inside the road kit's finders
// (TouchWhere: a place found on the window's picture now) and its touch-anywhere helper
// (TouchAnywhere, for a screen that takes a touch anywhere on it).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "program/roads/roadtouchkit_testing.h"

namespace {

std::string Read(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The spans of the bodies of the functions defined as "void <name>(" at a line's start, each up to
// its closing brace at a line's start.
std::vector<std::pair<size_t, size_t>> Bodies(const std::string& text, const std::vector<std::string>& names)
{
    std::vector<std::pair<size_t, size_t>> spans;
    for (const std::string& name : names) {
        const size_t at = text.find("\nvoid " + name + "(");
        if (at == std::string::npos) {
            continue;
        }
        const size_t end = text.find("\n}", at);
        spans.push_back({at, end == std::string::npos ? text.size() : end});
    }
    return spans;
}

// Where each member call of Touch or Click begins (its "." or "->"; spaces may stand between the
// parts), in the order of the text.
std::vector<size_t> TouchCalls(const std::string& text)
{
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::vector<size_t> calls;
    for (const std::string name : {"Touch", "Click"}) {
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            size_t after = at + name.size();
            while (after < text.size() && space(text[after])) {
                ++after;
            }
            size_t before = at;
            while (before > 0 && space(text[before - 1])) {
                --before;
            }
            if (after >= text.size() || text[after] != '(') {
                continue;
            }
            if (before >= 1 && text[before - 1] == '.') {
                calls.push_back(before - 1);
            } else if (before >= 2 && text.compare(before - 2, 2, "->") == 0) {
                calls.push_back(before - 2);
            }
        }
    }
    std::sort(calls.begin(), calls.end());
    return calls;
}

// Each call of a touch (".Touch(", "->Click(" ...) outside the allowed spans: "file:line".
std::vector<std::string> StrayTouches(const std::string& file, const std::string& text,
                                      const std::vector<std::pair<size_t, size_t>>& allowed)
{
    std::vector<std::string> stray;
    for (const size_t at : TouchCalls(text)) {
        if (std::any_of(allowed.begin(), allowed.end(),
                        [&](const auto& span) { return at > span.first && at < span.second; })) {
            continue;
        }
        stray.push_back(file + ":" + std::to_string(1 + std::count(text.begin(), text.begin() + long(at), '\n')));
    }
    return stray;
}

TEST(RoadTouch, TheRoadsTouchOnlyThroughTheKitsFinders)
{
    // The check itself: a touch at a fixed place is found, one inside a finder's body is not.
    const std::string kit = "void TouchWhere(Road& road)\n{\n    road.Run().Touch(at.x, at.y);\n}\n"
                            "void Other(Road& road)\n{\n    road.Run().Touch(512, 384);\n    run->Click(1, 2);\n}\n";
    EXPECT_EQ(StrayTouches("kit", "\n" + kit, Bodies("\n" + kit, {"TouchWhere"})),
              (std::vector<std::string>{"kit:8", "kit:9"}));

    const std::filesystem::path roads = std::filesystem::path(WZ_SOURCE_DIR) / "src/program/roads";
    std::vector<std::string> stray;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(roads)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if ((ext != ".cpp" && ext != ".h") || name == "roadtouch_test.cpp") {
            continue;
        }
        ++files;
        const std::string text = "\n" + Read(entry.path());
        const auto allowed = name == "roadkit_testing.cpp" ? Bodies(text, {"TouchWhere", "TouchAnywhere"})
                                                           : std::vector<std::pair<size_t, size_t>>{};
        if (name == "roadkit_testing.cpp") {
            EXPECT_EQ(allowed.size(), 2u) << "the kit's finders not found";
        }
        for (const std::string& s : StrayTouches(name, text, allowed)) {
            stray.push_back(s);
        }
    }
    EXPECT_GT(files, 10u) << "the road sources not found under " << roads;
    EXPECT_TRUE(stray.empty()) << "a road touches outside the kit's finders (find what it touches on the window: "
                                  "TouchWords, TouchCell, TouchNthCell, TouchWhere ...): "
                               << ::testing::PrintToString(stray);
}

// A touch goes only where the finder found something drawn on the picture: where the thing is not
// drawn (or no picture was read) the step fails and nothing is touched; where it is, its place is.
TEST(RoadTouch, ATouchOfWhatIsNotDrawnTouchesNothingAndFailsTheStep)
{
    constexpr uint32_t kButton = 0x00FF0000u;
    const auto find = [&](const wztest::Frame& f) {
        for (int y = 0; y < wztest::kWindowHeight; ++y) {
            for (int x = 0; x < wztest::kWindowWidth; ++x) {
                if (f.At(x, y) == kButton) {
                    return roadkit::Spot{true, x, y};
                }
            }
        }
        return roadkit::Spot{};
    };
    std::vector<std::pair<int, int>> touches;
    const auto touch = [&](int x, int y) { touches.push_back({x, y}); };
    wztest::Frame f;
    f.px.assign(size_t(wztest::kWindowWidth) * wztest::kWindowHeight, 0x00202020u);
    EXPECT_NONFATAL_FAILURE(roadkit::TouchFound(&f, "the red button", find, touch),
                            "nothing to touch: the red button is not drawn on the window");
    EXPECT_NONFATAL_FAILURE(roadkit::TouchFound(nullptr, "the red button", find, touch),
                            "nothing to touch: the red button is not drawn on the window");
    EXPECT_TRUE(touches.empty()) << "touched where nothing is drawn";

    f.px[size_t(300) * wztest::kWindowWidth + 700] = kButton;
    roadkit::TouchFound(&f, "the red button", find, touch);
    EXPECT_EQ(touches, (std::vector<std::pair<int, int>>{{700, 300}}));
}

// A step whose log tells of a touch on a screen without its touch group fails with that line.
TEST(RoadTouch, ATouchOnAScreenWithoutItsTouchGroupFailsTheStep)
{
    const struct {
        const char* log;
        const char* fails; // the line the step fails with; "" it does not
    } cases[] = {
        {"", ""},
        {"touch area QuizPanel: at 512,400 hit choice 1\n", ""},
        {"frame 10\ntouch area (no group): at 512,384 no hit - 0\nframe 11\n",
         "touch area (no group): at 512,384 no hit - 0"},
        {"touch area QuizPanel: at 1,2 no hit - 0\ntouch area (no group): at 3,4 no hit - 0",
         "touch area (no group): at 3,4 no hit - 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roadkit::UngroupedTouch(c.log), c.fails) << c.log;
    }
}

} // namespace
