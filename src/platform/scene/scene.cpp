/*
 * Turns the scene tree into a drawing order and routes taps, keys and typed text to the objects in
 * it. A tap searches the drawing order from the top down, and the object found is pressed, which
 * may move the focus, flip a toggle or run a handler. Text input goes to the focused field, which
 * is looked up again for each key because it may have been hidden or destroyed since. Callbacks
 * may change the tree or the handlers, so stored handlers are copied before they are called.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <cctype>

namespace ludo::platform {

Scene::Scene() : root_(std::make_unique<SceneObject>("Root")) {}

Scene::~Scene() {
    // The tree goes first: behaviours that clear their handlers on destruction still
    // find the handler table.
    root_.reset();
}

namespace {
struct OrderedObject {
    int order;
    SceneObject* object;
};

// Every active object in tree order with its effective drawing order, which a child
// takes from its nearest ancestor that sets one: worked out once on the way down rather
// than by a walk up the tree at each comparison of the sort.
void collectActive(SceneObject& object, int inheritedOrder, std::vector<OrderedObject>& out) {
    // Returning before the children are visited hides the whole subtree of an inactive object.
    if (!object.active() || object.destroyed()) return;
    // Orders replace each other and do not add up: under a parent with order 5, a child without
    // one draws at 5, and a child with order 2 draws at 2, beneath its parent.
    const int order = object.ownOrder().value_or(inheritedOrder);
    out.push_back({order, &object});
    for (const auto& child : object.children()) collectActive(*child, order, out);
}

// The button decides alone when there is one: a disabled button takes no taps even if the object
// has a tag, and the tap goes on to what lies below.
bool takesTaps(const SceneObject& object) {
    if (object.button) return object.button->interactable;
    return object.input || object.toggle || !object.tag.empty();
}

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so "é", two bytes long,
// counts once.
std::size_t codePoints(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// c is the first byte of a character. From 0x80 up it starts a multi-byte one, which Name,
// EmailAddress, Standard and Password let through. soFar is needed to refuse a second decimal
// point: after "1.5" another '.' is dropped.
bool accepts(ContentKind kind, unsigned char c, const std::string& soFar) {
    switch (kind) {
        case ContentKind::IntegerNumber:
        case ContentKind::Pin:
            return std::isdigit(c) != 0;
        case ContentKind::DecimalNumber:
            return std::isdigit(c) != 0 || (c == '.' && soFar.find('.') == std::string::npos);
        case ContentKind::Alphanumeric:
            return std::isalnum(c) != 0;
        case ContentKind::Name:
            return std::isalpha(c) != 0 || c == ' ' || c >= 0x80;
        case ContentKind::EmailAddress:
            return c > ' ' && c != 0x7F;
        case ContentKind::Standard:
        case ContentKind::Password:
            return c >= ' ' && c != 0x7F;
    }
    return false;
}
}  // namespace

std::vector<SceneObject*> Scene::drawList() const {
    std::vector<OrderedObject> ordered;
    collectActive(*root_, 0, ordered);
    // The sort has to be stable, as objects of equal order must keep their tree order.
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const OrderedObject& a, const OrderedObject& b) { return a.order < b.order; });
    std::vector<SceneObject*> list;
    list.reserve(ordered.size());
    for (const OrderedObject& entry : ordered) list.push_back(entry.object);
    return list;
}

Rect worldRect(const SceneObject& object) {
    const Vec2 centre = object.worldPosition();
    const Vec2 scale = object.worldScale();
    // abs keeps left below right for mirrored objects: a width of 200 at scale -1 gives a half
    // width of 100. Rotation is not applied, so the rectangle stays parallel to the axes.
    const float halfW = std::abs(object.size.x * scale.x) / 2;
    const float halfH = std::abs(object.size.y * scale.y) / 2;
    return {centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH};
}

SceneObject* Scene::hitTest(Vec2 world) const {
    const auto list = drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        SceneObject* object = *it;
        if (takesTaps(*object) && worldRect(*object).contains(world)) return object;
    }
    return nullptr;
}

SceneObject* Scene::tap(Vec2 world) {
    SceneObject* hit = hitTest(world);
    if (hit) {
        press(*hit);
    } else {
        // A tap on empty space ends the editing of the focused field.
        focus(nullptr);
    }
    return hit;
}

void Scene::press(SceneObject& object) {
    if (object.input) {
        focus(object.input->readOnly ? nullptr : &object);
        return;
    }
    // Ends editing first, so that onEndEdit has delivered the field's text before the toggle,
    // button or tag handler runs.
    focus(nullptr);
    if (object.toggle) {
        object.toggle->isOn = !object.toggle->isOn;
        if (object.toggle->onValueChanged) object.toggle->onValueChanged(object.toggle->isOn);
    }
    if (object.button) {
        // interactable is checked again because press can be called without a hit test.
        if (object.button->interactable && object.button->onClick) {
            auto action = object.button->onClick;  // the action may destroy the button
            action();
        }
        return;
    }
    if (!object.tag.empty()) {
        if (auto it = tagHandlers_.find(object.tag); it != tagHandlers_.end()) {
            // Copied because the handler may clear or replace its own table entry while it runs.
            auto handler = it->second;
            handler(object);
        }
    }
}

void Scene::setTagHandler(std::string tag, std::function<void(SceneObject&)> handler) {
    tagHandlers_[std::move(tag)] = std::move(handler);
}

void Scene::clearTagHandler(const std::string& tag) {
    tagHandlers_.erase(tag);
}

void Scene::pressBack() {
    if (backHandler_) {
        auto handler = backHandler_;
        handler();
    }
}

SceneObject* Scene::focused() const {
    // The life is checked before the pointer is followed, since focused_ is not reset when the
    // object is deleted.
    return focused_ && focusedLife_.alive() && focused_->activeInHierarchy() ? focused_ : nullptr;
}

void Scene::focus(SceneObject* field) {
    SceneObject* previous = focused();
    if (previous == field) return;
    // The new focus is stored before onEndEdit is called, so a callback that reads or moves the
    // focus works on the new state.
    focused_ = field;
    focusedLife_ = field ? field->life() : LifeWatch{};
    if (previous && previous->input && previous->input->onEndEdit) {
        previous->input->onEndEdit(previous->input->text);
    }
}

std::string filterInput(const InputFieldComponent& field, std::string_view typed) {
    std::string result = field.text;
    for (std::size_t i = 0; i < typed.size();) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        // The first byte gives the length of the character: below 0x80 one byte, 0xC3 two, 0xE2
        // three, 0xF0 four.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        length = std::min(length, typed.size() - i);
        const std::string_view character = typed.substr(i, length);
        i += length;
        // Checked before each character: with a limit of 3 and "ab" in the field, typing "cd"
        // gives "abc".
        if (field.characterLimit > 0 &&
            codePoints(result) >= static_cast<std::size_t>(field.characterLimit)) {
            break;
        }
        // A refused character is skipped and the rest still counts: "1a2" typed into an empty
        // IntegerNumber field gives "12".
        if (!accepts(field.contentKind, lead, result)) continue;
        result += character;
    }
    return result;
}

void Scene::typeText(std::string_view utf8) {
    SceneObject* field = focused();
    if (!field || !field->input || field->input->readOnly) return;
    std::string updated = filterInput(*field->input, utf8);
    // Input that was filtered out entirely does not trigger onValueChanged.
    if (updated == field->input->text) return;
    field->input->text = std::move(updated);
    if (field->input->onValueChanged) field->input->onValueChanged(field->input->text);
}

void Scene::backspace() {
    SceneObject* field = focused();
    if (!field || !field->input || field->input->readOnly || field->input->text.empty()) return;
    std::string& text = field->input->text;
    // Steps back from the last byte to the start of its character, so that "é" goes as a whole and
    // no broken UTF-8 is left.
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
    if (field->input->onValueChanged) field->input->onValueChanged(text);
}

void Scene::submit() {
    focus(nullptr);
}

void layoutScrollList(SceneObject& list) {
    if (!list.scrollList) return;
    // y is the top edge of the next child, in the list's own coordinates. With a height of 600,
    // offset 0, spacing 24 and children 100 high, the centres fall at 250 and 126. A larger offset
    // moves the children up.
    float y = list.size.y / 2 + list.scrollList->offset;
    for (const auto& child : list.children()) {
        // Hidden children take up no room and keep their old position.
        if (!child->active() || child->destroyed()) continue;
        child->position = {0, y - child->size.y / 2};
        y -= child->size.y + list.scrollList->spacing;
    }
}

}  // namespace ludo::platform
