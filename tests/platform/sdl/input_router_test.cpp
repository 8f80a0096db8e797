/*
 * Feeds hand-made SDL events to an InputRouter and checks what they do to a scene: buttons
 * pressed, a list scrolled, a field typed into, the back handler called. Mouse events carry window
 * points, and handle() gets the pixel ratio and the canvas transform along with each event to find
 * the object under them. Board records the outcome of button and back callbacks, while scrolling,
 * text and focus are read from the scene itself. A tap or a drag takes a press and a release sent
 * in that order to the same router.
 */
#include "platform/sdl/input_router.h"

#include <gtest/gtest.h>

namespace ludo::platform::sdl {
namespace {

// SDL_Event is a union, so only the member that belongs to the type may be filled. Every type
// other than motion is treated as a button event, so pass just motion, button down or button up.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        // A motion event names the buttons held during it; this makes it part of a left-button
        // drag.
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event key(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    return event;
}

// The callbacks capture this, and list and field point into the board's own scene, so a board must
// stay where it was built.
struct Board {
    Scene scene;
    std::vector<std::string> pressed;
    int backs = 0;
    SceneObject* list = nullptr;
    SceneObject* field = nullptr;

    Board() {
        // Four corner buttons, a list in the middle and a field at the bottom.
        for (const auto& [name, at] :
             std::vector<std::pair<std::string, Vec2>>{{"TopLeft", {-400, 820}},
                                                       {"TopRight", {400, 820}},
                                                       {"BottomLeft", {-400, -820}},
                                                       {"BottomRight", {400, -820}}}) {
            SceneObject& button = scene.root().addChild(name);
            button.position = at;
            button.size = {200, 200};
            // The name is copied into the callback, because the loop variable is gone by the time
            // a button is pressed.
            button.button = ButtonComponent{name, [this, name = name] { pressed.push_back(name); }};
        }
        list = &scene.root().addChild("List");
        list->size = {600, 600};
        list->scrollList = ScrollListComponent{0, 0};
        // Five rows of 200 are 1000 high in a list of 600, which leaves 400 to scroll.
        for (int i = 0; i < 5; ++i) {
            SceneObject& row = list->addChild("Row" + std::to_string(i));
            row.size = {600, 200};
            row.button =
                ButtonComponent{"row", [this, i] { pressed.push_back("Row" + std::to_string(i)); }};
        }
        layoutScrollList(*list);
        field = &scene.root().addChild("Field");
        // Row3 and Row4 are laid out below the list's box, across the field's place, so a click
        // here must reach the field and not a clipped row.
        field->position = {0, -500};
        field->size = {600, 120};
        field->input = InputFieldComponent{};
        scene.setBackHandler([this] { ++backs; });
    }
};

struct TapCase {
    int outputWidth;
    int outputHeight;
    // Output pixels for each window point. At 2 the output is twice as wide and high as the window
    // the mouse moves in.
    float pixelsPerPoint;
};

class InputTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(InputTaps, AClickInWindowPointsTapsTheButtonDrawnThere) {
    const TapCase& c = GetParam();
    Board board;
    InputRouter input(board.scene);
    const CanvasTransform transform(c.outputWidth, c.outputHeight);
    const Vec2 ratio{c.pixelsPerPoint, c.pixelsPerPoint};
    for (const std::string name : {"TopLeft", "TopRight", "BottomLeft", "BottomRight"}) {
        // Off the centre by 60, still inside the button's half size of 100, so a wrong scale or
        // origin shows up sooner. For TopLeft on 1080 × 1920 this is world (-340, 760), pixel
        // (200, 200), and at ratio 2 the click is sent at (100, 100).
        const Vec2 pixel =
            transform.toPixels(board.scene.root().find(name)->position + Vec2{60, -60});
        const int x = static_cast<int>(pixel.x / c.pixelsPerPoint);
        const int y = static_cast<int>(pixel.y / c.pixelsPerPoint);
        EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y), transform, ratio));
        EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONUP, x, y), transform, ratio));
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // was pressed.
        ASSERT_FALSE(board.pressed.empty());
        EXPECT_EQ(board.pressed.back(), name);
    }
    // One press for each of the four taps: button down and button up do not both count.
    EXPECT_EQ(board.pressed.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Windows, InputTaps,
                         ::testing::Values(TapCase{540, 960, 1},
                                           TapCase{1080, 1920, 2},  // high-DPI
                                           TapCase{1600, 900, 1}, TapCase{800, 1600, 1}),
                         [](const auto& info) {
                             return std::to_string(info.param.outputWidth) + "x" +
                                    std::to_string(info.param.outputHeight) + "_" +
                                    std::to_string(static_cast<int>(info.param.pixelsPerPoint));
                         });

TEST(InputRouter, ADragScrollsTheListInsteadOfTapping) {
    Board board;
    InputRouter input(board.scene);
    const CanvasTransform transform(1080, 1920);
    // Drag from the middle row upwards by 300 units: the list shows what is further down.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 540, 960), transform, {1, 1});
    input.handle(mouse(SDL_MOUSEMOTION, 540, 800), transform, {1, 1});
    input.handle(mouse(SDL_MOUSEMOTION, 540, 660), transform, {1, 1});
    input.handle(mouse(SDL_MOUSEBUTTONUP, 540, 660), transform, {1, 1});
    EXPECT_TRUE(board.pressed.empty());
    EXPECT_FLOAT_EQ(board.list->scrollList->offset, 300);
    // Row0 starts at y 200, the list's top edge 300 less half a row, and scrolling moves it up by
    // the offset.
    EXPECT_FLOAT_EQ(board.list->find("Row0")->position.y, 200 + 300);
    // A drag past the end stops at the last row.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 540, 1200), transform, {1, 1});
    // 1100 more would give an offset of 1400; it is held at the content's height less the list's.
    input.handle(mouse(SDL_MOUSEMOTION, 540, 100), transform, {1, 1});
    input.handle(mouse(SDL_MOUSEBUTTONUP, 540, 100), transform, {1, 1});
    EXPECT_FLOAT_EQ(board.list->scrollList->offset, 1000 - 600);
    // A still click on a row taps it.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 540, 960), transform, {1, 1});
    input.handle(mouse(SDL_MOUSEBUTTONUP, 545, 962), transform, {1, 1});
    // At offset 400 the row centres are 600, 400, 200, 0 and so on, and pixel row 960 is y 0,
    // hence Row3. The shift of 5 and 2 pixels before the release still counts as a tap. Comparing
    // the whole vector also shows that neither drag pressed anything.
    EXPECT_EQ(board.pressed, std::vector<std::string>{"Row3"});
}

TEST(InputRouter, KeysGoToTheBackHandlerAndTheFocusedField) {
    Board board;
    InputRouter input(board.scene);
    const CanvasTransform transform(1080, 1920);
    input.handle(key(SDLK_ESCAPE), transform, {1, 1});
    input.handle(key(SDLK_AC_BACK), transform, {1, 1});
    EXPECT_EQ(board.backs, 2);

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The event holds a fixed character array; snprintf keeps within it and ends the string with a
    // zero.
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "ab");
    input.handle(typed, transform, {1, 1});
    EXPECT_EQ(board.field->input->text, "") << "nothing has the focus yet";

    const Vec2 at = transform.toPixels(board.field->position);
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y)),
                 transform, {1, 1});
    input.handle(mouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y)),
                 transform, {1, 1});
    ASSERT_EQ(board.scene.focused(), board.field);
    input.handle(typed, transform, {1, 1});
    input.handle(typed, transform, {1, 1});
    input.handle(key(SDLK_BACKSPACE), transform, {1, 1});
    // Two times "ab" gives "abab", and the backspace takes the last letter.
    EXPECT_EQ(board.field->input->text, "aba");
    input.handle(key(SDLK_RETURN), transform, {1, 1});
    EXPECT_EQ(board.scene.focused(), nullptr);
}

}  // namespace
}  // namespace ludo::platform::sdl
