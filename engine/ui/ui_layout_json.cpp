// Reading a layout file: the control tree, then the tweens bound to control properties.
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/atlas_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/tab_container.hpp"
#include "engine/ui/tab_strip.hpp"
#include "engine/ui/text_box.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_resources.hpp"

namespace engine {

namespace {

using json = nlohmann::json;

// Turns one parsed layout document into controls and tweens inside a UiLayout, reporting each
// problem through the layout's error list and carrying on with the rest. Controls are built first
// by recursive descent, with included files spliced in at the point where they are named. What
// depends on controls not yet read is queued in the member vectors: tab links, selected indexes
// and the tweens of included files. The caller must therefore run controls(), then linkTabs(),
// then the tweens, since a tween looks up its target by name at the moment it is read.
class Reader {
public:
    // Keeps a reference, so the layout must outlive the reader; parse() holds both in one scope.
    explicit Reader(UiLayout& layout) : layout_(layout) {}

    // Shared by the top level, by "children" and by include(), so the three have the same rules.
    // Controls are added in array order. A value that is not an array costs that whole list, while
    // a bad entry inside an array costs just that entry and what is nested in it.
    void controls(const json& list, Control& parent) {
        if (!list.is_array()) {
            error("\"controls\"/\"children\" must be an array");
            return;
        }
        for (const json& j : list) control(j, parent);
    }

    // Needs the complete control tree, as tween() resolves targets at once. It serves both the
    // document's own list and the queued lists of included files.
    void tweens(const json& list) {
        if (!list.is_array()) {
            error("\"tweens\" must be an array");
            return;
        }
        for (const json& j : list) tween(j);
    }

    // A strip may stand before its container in the file, so names are resolved here rather than
    // in control(). The order is links, then the containers' given indexes, then the first-page
    // default, then the strips' indexes, so a strip selects with its container linked and the
    // pages already chosen.
    void linkTabs() {
        for (auto& [strip, target] : tabLinks_) {
            // The lookup gives null both for an unknown name and for a control of another kind, so
            // both end in the same error; the strip stays in the layout without a link.
            auto* container = layout_.findAs<TabContainer>(target);
            if (!container) {
                error("tab strip \"" + strip->name() + "\": no tab container \"" + target + "\"");
                continue;
            }
            strip->setTabContainer(container);
        }
        // Page selection has to wait until the children are read: control() queues the index
        // before it descends into "children", when the container has no pages from the file yet.
        // The default that follows skips containers that still have none.
        for (auto& [container, index] : containerIndex_) container->setSelectedIndex(index);
        // A container the file gives no index shows its first page, not all pages at once.
        for (TabContainer* container : containers_)
            if (container->selectedIndex() < 0 && container->pageCount() > 0) container->setSelectedIndex(0);
        for (auto& [strip, index] : stripIndex_) strip->setSelectedIndex(index);
    }

    // Tweens of included files, read once every control exists.
    void includedTweens() {
        // Lists are in the order their files finished reading, so a nested part's tweens come
        // before those of the part that includes it.
        for (const json& list : includedTweens_) tweens(list);
        includedTweens_.clear();
    }

private:
    void error(const std::string& message) { layout_.addError(message); }

    // Called before the entry is known to be an object, hence the type checks before each access.
    // An entry without a usable name gives control "?": as its prefix.
    std::string where(const json& j) const {
        const std::string n = j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "?";
        return "control \"" + n + "\": ";
    }

    // The pattern of the small readers below: false means there is nothing to apply, either
    // because the key is absent, which is silent, or because its type is wrong, which is logged.
    // The output is untouched in both cases, so a caller can pass a field holding its default. The
    // contains() test must come first, because indexing a const json object with an absent key is
    // undefined.
    bool number(const json& j, const char* key, float& out, const std::string& at) {
        if (!j.contains(key)) return false;
        if (!j[key].is_number()) {
            error(at + "\"" + key + "\" must be a number");
            return false;
        }
        out = j[key].get<float>();
        return true;
    }

    // Takes JSON true and false alone; 0, 1 or "true" in quotes are logged as errors and leave the
    // current value.
    bool boolean(const json& j, const char* key, bool& out, const std::string& at) {
        if (!j.contains(key)) return false;
        if (!j[key].is_boolean()) {
            error(at + "\"" + key + "\" must be true or false");
            return false;
        }
        out = j[key].get<bool>();
        return true;
    }

    // An empty text is accepted and returns true, so callers that need a non-empty one check for
    // that themselves.
    bool string(const json& j, const char* key, std::string& out, const std::string& at) {
        if (!j.contains(key)) return false;
        if (!j[key].is_string()) {
            error(at + "\"" + key + "\" must be text");
            return false;
        }
        out = j[key].get<std::string>();
        return true;
    }

    // Accepts between lo and hi numbers, both ends included. It reports nothing itself, since
    // callers word the error for their own key. On a non-number partway through, out holds the
    // items before it, so its contents count just when the result is true.
    bool floats(const json& v, std::size_t lo, std::size_t hi, std::vector<float>& out) {
        if (!v.is_array() || v.size() < lo || v.size() > hi) return false;
        out.clear();
        for (const json& x : v) {
            if (!x.is_number()) return false;
            out.push_back(x.get<float>());
        }
        return true;
    }

    // Wants exactly two numbers; [10] and [10, 20, 0] are both refused and out keeps its value.
    bool vec2(const json& j, const char* key, glm::vec2& out, const std::string& at) {
        if (!j.contains(key)) return false;
        std::vector<float> f;
        if (!floats(j[key], 2, 2, f)) {
            error(at + "\"" + key + "\" must be [x, y]");
            return false;
        }
        out = {f[0], f[1]};
        return true;
    }

    // Array components are taken as they are, without scaling or clamping, and a fourth one is
    // optional with alpha 1 as default. Text colors are bytes divided by 255. The output changes
    // on success alone, which typed() relies on when it reuses one value for "from" and "to".
    bool colorValue(const json& v, glm::vec4& out) {
        std::vector<float> f;
        if (floats(v, 3, 4, f)) {
            out = {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
            return true;
        }
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // The lengths count the '#', so 7 is six digits and 9 is eight.
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                unsigned long bits = 0;
                // stoul throws when the text does not begin with a number it can read; catching
                // that turns a bad color into an ordinary layout error instead of ending the load.
                try {
                    bits = std::stoul(s.substr(1), nullptr, 16);
                } catch (...) {
                    return false;
                }
                // Six digits are widened to the eight-digit form with full alpha, so one unpacking
                // serves both. "#ff8000" becomes 0xff8000ff, which gives red 1.0, green 128/255 or
                // about 0.5, blue 0 and alpha 1.0.
                if (s.size() == 7) bits = (bits << 8) | 0xFF;
                out = {((bits >> 24) & 0xFF) / 255.0f, ((bits >> 16) & 0xFF) / 255.0f, ((bits >> 8) & 0xFF) / 255.0f,
                       (bits & 0xFF) / 255.0f};
                return true;
            }
        }
        return false;
    }

    // Adds the key lookup and the error text to colorValue(), which is separate because tween
    // values arrive without a key.
    bool color(const json& j, const char* key, glm::vec4& out, const std::string& at) {
        if (!j.contains(key)) return false;
        if (!colorValue(j[key], out)) {
            error(at + "\"" + key + "\" must be [r, g, b(, a)] or \"#rrggbb(aa)\"");
            return false;
        }
        return true;
    }

    // "name" of a texture, {"texture": name, "border": [l, r, t, b]} or {"atlas": a, "sprite": s}.
    bool image(const json& j, const char* key, UiImage& out, const std::string& at) {
        if (!j.contains(key)) return false;
        const json& v = j[key];
        std::string texture, atlas, sprite;
        RectOffset border;
        bool hasBorder = false;
        if (v.is_string()) {
            texture = v.get<std::string>();
        } else if (v.is_object()) {
            // Extends the prefix with the outer key, so an error in a nested member tells which
            // image of the control it belongs to.
            const std::string inner = at + "\"" + key + "\": ";
            string(v, "texture", texture, inner);
            string(v, "atlas", atlas, inner);
            string(v, "sprite", sprite, inner);
            if (v.contains("border")) {
                std::vector<float> f;
                if (floats(v["border"], 4, 4, f)) {
                    // Fractions are cut off toward zero: 4.9 becomes 4.
                    border = {static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]), static_cast<int>(f[3])};
                    hasBorder = true;
                } else {
                    error(inner + "\"border\" must be [left, right, top, bottom]");
                }
            }
        }
        // A sprite name wins when both a sprite and a texture are given. A value that is neither
        // text nor an object leaves both names empty and so ends in the "names no texture or
        // sprite" error.
        std::optional<UiImage> found;
        if (!sprite.empty()) found = UiResources::sprite(atlas, sprite);
        else if (!texture.empty()) found = UiResources::texture(texture);
        else {
            error(at + "\"" + key + "\" names no texture or sprite");
            return false;
        }
        if (!found) {
            error(at + "\"" + key + "\": no " + (sprite.empty() ? "texture \"" + texture : "sprite \"" + sprite) + "\"");
            out = UiImage{};
            out.name = sprite.empty() ? texture : sprite;
            return false;
        }
        out = *found;
        // A border in the layout replaces the one that came with the resource, in this control's
        // copy. It is applied after the assignment, which would otherwise overwrite it.
        if (hasBorder) out.border = border;
        return true;
    }

    // Maps a text to an enum value through the table given at the call, by exact, case-sensitive
    // match. An unlisted text is logged and leaves out unset, so callers that pass an
    // uninitialized variable must use it just on a true result.
    template <class E>
    bool enumValue(const json& j, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names,
                   const std::string& at) {
        std::string s;
        if (!string(j, key, s, at)) return false;
        for (const auto& [n, e] : names)
            if (s == n) {
                out = e;
                return true;
            }
        error(at + "\"" + key + "\" has no value \"" + s + "\"");
        return false;
    }

    // Writes straight into the control's own style. Keys the file leaves out keep the values the
    // control was constructed with, which is why the results of the readers are ignored here.
    void textStyle(const json& j, UiTextStyle& style, const std::string& at) {
        number(j, "fontSize", style.fontSize, at);
        enumValue(j, "fontStyle", style.fontStyle,
                  {{"normal", FontStyle::Normal}, {"bold", FontStyle::Bold}, {"italic", FontStyle::Italic},
                   {"boldItalic", FontStyle::BoldAndItalic}},
                  at);
        enumValue(j, "align", style.alignment,
                  {{"upperLeft", TextAnchor::UpperLeft}, {"upperCenter", TextAnchor::UpperCenter},
                   {"upperRight", TextAnchor::UpperRight}, {"middleLeft", TextAnchor::MiddleLeft},
                   {"middleCenter", TextAnchor::MiddleCenter}, {"middleRight", TextAnchor::MiddleRight},
                   {"lowerLeft", TextAnchor::LowerLeft}, {"lowerCenter", TextAnchor::LowerCenter},
                   {"lowerRight", TextAnchor::LowerRight}},
                  at);
        boolean(j, "wrap", style.wordWrap, at);
        enumValue(j, "fit", style.fit, {{"overflow", TextFit::Overflow}, {"shrink", TextFit::Shrink}, {"ellipsis", TextFit::Ellipsis}},
                  at);
    }

    // The member names a kind may have, used to catch misspelled keys. A new property needs an
    // entry here as well as a read in control(), or files that use it get an "unknown member"
    // error although the value is applied. The table is filled on first use and kept in static
    // storage, so the returned reference stays valid.
    static const std::set<std::string>& allowed(const std::string& kind) {
        static const std::set<std::string> common{"kind", "name", "position", "size", "color", "visible", "enabled",
                                                  "zOrder", "modal", "interactive", "children"};
        static const std::set<std::string> text{"text", "fontSize", "fontStyle", "align", "wrap", "fit"};
        static std::map<std::string, std::set<std::string>> byKind;
        if (byKind.empty()) {
            auto make = [&](std::initializer_list<std::string> extra, bool withText) {
                std::set<std::string> s = common;
                s.insert(extra.begin(), extra.end());
                if (withText) s.insert(text.begin(), text.end());
                return s;
            };
            byKind["panel"] = make({"background"}, false);
            byKind["label"] = make({}, true);
            byKind["atlasSprite"] = make({"atlas", "sprite", "fillAmount", "fillDirection", "invertFill"}, false);
            byKind["textureSprite"] = make({"texture"}, false);
            byKind["button"] = make({"textColor", "background", "backgroundColor", "pressedBackground", "disabledBackground"}, true);
            byKind["checkBox"] = make({"checked", "boxImage", "checkImage"}, true);
            byKind["textBox"] = make({"maxLength", "textColor", "background"}, true);
            byKind["slider"] = make({"min", "max", "value", "step", "thumbWidth", "track", "thumb"}, false);
            byKind["progressBar"] = make({"min", "max", "value", "fillDirection", "background", "progress"}, false);
            byKind["scrollPanel"] = make({"background", "scrollPosition", "flow", "spacing", "padding", "dragScroll"}, false);
            byKind["tabStrip"] = make({"background", "selectedIndex", "tabContainer"}, false);
            byKind["tabContainer"] = make({"background", "selectedIndex"}, false);
        }
        // An unknown kind gets an empty set. control() has already turned such kinds away through
        // make(), so the two lists of kinds must be kept in step: a kind known to make() alone
        // would have its every member reported.
        static const std::set<std::string> none;
        const auto it = byKind.find(kind);
        return it == byKind.end() ? none : it->second;
    }

    // Null for an unknown kind, which the caller reports. The spelling is case-sensitive and must
    // match the keys in allowed().
    static std::unique_ptr<Control> make(const std::string& kind, const std::string& name) {
        if (kind == "panel") return std::make_unique<Panel>(name);
        if (kind == "label") return std::make_unique<Label>(name);
        if (kind == "atlasSprite") return std::make_unique<AtlasSprite>(name);
        if (kind == "textureSprite") return std::make_unique<TextureSprite>(name);
        if (kind == "button") return std::make_unique<Button>(name);
        if (kind == "checkBox") return std::make_unique<CheckBox>(name);
        if (kind == "textBox") return std::make_unique<TextBox>(name);
        if (kind == "slider") return std::make_unique<Slider>(name);
        if (kind == "progressBar") return std::make_unique<ProgressBar>(name);
        if (kind == "scrollPanel") return std::make_unique<ScrollPanel>(name);
        if (kind == "tabStrip") return std::make_unique<TabStrip>(name);
        if (kind == "tabContainer") return std::make_unique<TabContainer>(name);
        return nullptr;
    }

    // Builds one control and then its subtree. Errors in the shape, kind or name drop the entry
    // with its children; a bad property is logged and skipped, and the control stays with its
    // default for it.
    void control(const json& j, Control& parent) {
        std::string at = where(j);
        if (!j.is_object()) {
            error("a control must be an object");
            return;
        }
        // Tested before the name is required, because an include entry has none. Comparing a json
        // value of another type with the text is simply false.
        if (j.contains("kind") && j["kind"] == "include") {
            include(j, parent);
            return;
        }
        std::string kind, name;
        if (!string(j, "kind", kind, at) || !string(j, "name", name, at)) {
            if (kind.empty()) error(at + "has no \"kind\"");
            if (name.empty()) error(at + "has no \"name\"");
            if (kind.empty() || name.empty()) return;
        }
        std::unique_ptr<Control> made = make(kind, name);
        if (!made) {
            error(at + "unknown kind \"" + kind + "\"");
            return;
        }
        // Unknown members are reported without stopping the build.
        for (const auto& item : j.items())
            if (!allowed(kind).count(item.key())) error(at + "unknown member \"" + item.key() + "\" for a " + kind);

        // Ownership passes to the parent here, and c refers to the control inside the tree. The
        // raw pointers queued further down point to that same object, so a control must not be
        // removed from the tree before linkTabs() has run.
        Control& c = parent.add(std::move(made));
        glm::vec2 v;
        if (vec2(j, "position", v, at)) c.setPosition(v);
        if (vec2(j, "size", v, at)) c.setSize(v);
        glm::vec4 col;
        // Remembered because a background image below changes the color when the file gives none.
        const bool hasColor = color(j, "color", col, at);
        if (hasColor) c.setColor(col);
        bool b;
        if (boolean(j, "visible", b, at)) c.setVisible(b);
        if (boolean(j, "enabled", b, at)) c.setEnabled(b);
        if (boolean(j, "modal", b, at)) c.setModal(b);
        if (boolean(j, "interactive", b, at)) c.setInteractive(b);
        float f;
        // Read as a float and cut to a whole number, so 2.9 gives 2.
        if (number(j, "zOrder", f, at)) c.setZOrder(static_cast<int>(f));
        std::string s;
        UiImage img;

        // Stands apart from the chain below, so a kind that derives from Panel gets its background
        // here and still reaches its own branch. For scrollPanel, tabStrip and tabContainer this
        // is the one place where "background" is read.
        if (auto* p = dynamic_cast<Panel*>(&c)) {
            if (image(j, "background", img, at)) {
                p->setBackground(img);
                // Without a color in the file the panel turns opaque white once it has an image; a
                // color the file does give is kept.
                if (!hasColor) p->setColor(glm::vec4(1.0f));
            }
        }
        // The first cast that succeeds takes the control. When adding a kind that derives from one
        // already in this chain, put its branch before the base's, or it is handled as the base
        // and its own members are not read.
        if (auto* l = dynamic_cast<Label*>(&c)) {
            if (string(j, "text", s, at)) l->setText(s);
            textStyle(j, l->textStyle(), at);
        } else if (auto* a = dynamic_cast<AtlasSprite*>(&c)) {
            // The atlas name may stay empty; the lookup then gets an empty atlas, and the error
            // text leaves the atlas out. An atlas without a sprite changes nothing.
            std::string atlas;
            string(j, "atlas", atlas, at);
            if (string(j, "sprite", s, at)) {
                if (auto found = UiResources::sprite(atlas, s)) a->setImage(*found);
                else error(at + "no sprite \"" + s + "\"" + (atlas.empty() ? "" : " in atlas \"" + atlas + "\""));
            }
            if (number(j, "fillAmount", f, at)) a->setFillAmount(f);
            FillDirection d;
            if (enumValue(j, "fillDirection", d, {{"horizontal", FillDirection::Horizontal}, {"vertical", FillDirection::Vertical}}, at))
                a->setFillDirection(d);
            if (boolean(j, "invertFill", b, at)) a->setInvertFill(b);
        } else if (auto* t = dynamic_cast<TextureSprite*>(&c)) {
            if (string(j, "texture", s, at)) {
                // Looked up first so that an unknown name is logged and the sprite keeps its
                // present texture.
                if (UiResources::texture(s)) t->setTexture(std::string_view(s));
                else error(at + "no texture \"" + s + "\"");
            }
        } else if (auto* bt = dynamic_cast<Button*>(&c)) {
            if (string(j, "text", s, at)) bt->setText(s);
            textStyle(j, bt->textStyle(), at);
            if (color(j, "textColor", col, at)) bt->setTextColor(col);
            if (image(j, "background", img, at)) bt->setBackground(img);
            if (color(j, "backgroundColor", col, at)) bt->setBackgroundColor(col);
            if (image(j, "pressedBackground", img, at)) bt->setPressedBackground(img);
            if (image(j, "disabledBackground", img, at)) bt->setDisabledBackground(img);
        } else if (auto* cb = dynamic_cast<CheckBox*>(&c)) {
            if (string(j, "text", s, at)) cb->setText(s);
            textStyle(j, cb->textStyle(), at);
            if (boolean(j, "checked", b, at)) cb->setChecked(b);
            if (image(j, "boxImage", img, at)) cb->setBoxImage(img);
            if (image(j, "checkImage", img, at)) cb->setCheckImage(img);
        } else if (auto* tb = dynamic_cast<TextBox*>(&c)) {
            // Zero and negative numbers become 0, since converting a negative float to an unsigned
            // size is undefined. The limit is set before the text so that it is already in force
            // when the text is assigned.
            if (number(j, "maxLength", f, at)) tb->setMaxLength(f > 0 ? static_cast<std::size_t>(f) : 0);
            if (string(j, "text", s, at)) tb->setText(s);
            textStyle(j, tb->textStyle(), at);
            if (color(j, "textColor", col, at)) tb->setTextColor(col);
            if (image(j, "background", img, at)) tb->setBackground(img);
        } else if (auto* sl = dynamic_cast<Slider*>(&c)) {
            // Starts from the control's present range, so a file may give one end alone: with
            // "max" and no "min", the low end stays as constructed. Both ends go in together, and
            // before the value, so the value is set against the final range and step.
            float lo = sl->minValue(), hi = sl->maxValue();
            number(j, "min", lo, at);
            number(j, "max", hi, at);
            sl->setRange(lo, hi);
            if (number(j, "step", f, at)) sl->setStep(f);
            if (number(j, "thumbWidth", f, at)) sl->setThumbWidth(f);
            if (number(j, "value", f, at)) sl->setValue(f);
            if (image(j, "track", img, at)) sl->setTrackImage(img);
            if (image(j, "thumb", img, at)) sl->setThumbImage(img);
        } else if (auto* pb = dynamic_cast<ProgressBar*>(&c)) {
            // As with the slider, the range comes before the value, and an end the file omits
            // keeps its present setting.
            float lo = pb->minValue(), hi = pb->maxValue();
            number(j, "min", lo, at);
            number(j, "max", hi, at);
            pb->setRange(lo, hi);
            if (number(j, "value", f, at)) pb->setValue(f);
            FillDirection d;
            if (enumValue(j, "fillDirection", d, {{"horizontal", FillDirection::Horizontal}, {"vertical", FillDirection::Vertical}}, at))
                pb->setFillDirection(d);
            if (image(j, "background", img, at)) pb->setBackground(img);
            if (image(j, "progress", img, at)) pb->setProgressImage(img);
        } else if (auto* sp = dynamic_cast<ScrollPanel*>(&c)) {
            if (vec2(j, "scrollPosition", v, at)) sp->setScrollPosition(v);
            ScrollPanel::Flow flow;
            if (enumValue(j, "flow", flow, {{"none", ScrollPanel::Flow::None}, {"horizontal", ScrollPanel::Flow::Horizontal}, {"vertical", ScrollPanel::Flow::Vertical}}, at))
                sp->setFlow(flow);
            if (number(j, "spacing", f, at)) sp->setSpacing(f);
            if (j.contains("padding")) {
                std::vector<float> p4;
                if (floats(j["padding"], 4, 4, p4))
                    sp->setPadding({static_cast<int>(p4[0]), static_cast<int>(p4[1]), static_cast<int>(p4[2]), static_cast<int>(p4[3])});
                else error(at + "\"padding\" must be [left, right, top, bottom]");
            }
            if (boolean(j, "dragScroll", b, at)) sp->setDragScroll(b);
        } else if (auto* ts = dynamic_cast<TabStrip*>(&c)) {
            // The name is stored unresolved, and the index is held back with it, until linkTabs()
            // can see the whole tree.
            if (string(j, "tabContainer", s, at)) tabLinks_.emplace_back(ts, s);
            if (number(j, "selectedIndex", f, at)) stripIndex_.emplace_back(ts, static_cast<int>(f));
        } else if (auto* tc = dynamic_cast<TabContainer*>(&c)) {
            // Recorded whether or not an index is given, so that linkTabs() can find the
            // containers still without a selection.
            containers_.push_back(tc);
            if (number(j, "selectedIndex", f, at)) containerIndex_.emplace_back(tc, static_cast<int>(f));
        }
        // Last, so the control's own properties are set before its children are added. This is the
        // recursion that builds the tree.
        if (j.contains("children")) controls(j["children"], c);
    }

    // {"kind": "include", "layout": "parts/Header"}: the controls of another layout file, in
    // place, and its tweens; shared strips are written once.
    void include(const json& j, Control& parent) {
        // The file's controls go directly under the including parent, with no control of their own
        // around them. Including a part twice therefore repeats its names, and a tween aimed at
        // one of them is refused as ambiguous.
        std::string file;
        const std::string at = "include: ";
        for (const auto& item : j.items())
            if (item.key() != "kind" && item.key() != "layout") error(at + "unknown member \"" + item.key() + "\"");
        if (!string(j, "layout", file, at) || file.empty()) {
            error(at + "needs \"layout\"");
            return;
        }
        // Also what stops a file that includes itself. The main layout is at depth 0, so includes
        // are read at depths 0 to 3 and a fifth level in the chain is refused with an error.
        if (includeDepth_ >= kMaxIncludeDepth) {
            error(at + "\"" + file + "\" nests too deep");
            return;
        }
        const std::string path = UiResources::layoutDirectory() + "/" + file + ".json";
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error(at + "cannot read " + path);
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // With exceptions off, broken JSON comes back as a discarded value, which the next test
        // catches together with documents that are not objects.
        const json doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded() || !doc.is_object()) {
            error(at + path + " is not a JSON object");
            return;
        }
        for (const auto& item : doc.items())
            if (item.key() != "controls" && item.key() != "tweens") error(at + path + ": unknown member \"" + item.key() + "\"");
        // The depth is raised just around the nested controls, so it measures nesting and not the
        // number of includes: any number of parts may stand side by side.
        ++includeDepth_;
        if (doc.contains("controls")) controls(doc["controls"], parent);
        --includeDepth_;
        // Stored as a copy, since doc ends with this call while the tweens wait for the rest of
        // the tree.
        if (doc.contains("tweens")) includedTweens_.push_back(doc["tweens"]);
    }

    // The part of tween building common to the four value types. The getter serves as a test that
    // the target has this property with this type; if not, the result is null and the tween is
    // dropped. A "from" or "to" that cannot be read is logged, but the tween is still made without
    // that end set.
    template <class T, class Get, class Set>
    std::unique_ptr<Tween> typed(const json& j, const std::string& name, const std::string& kind, Control* target,
                                 const std::string& property, Get get, Set set, const std::string& at,
                                 bool (Reader::*read)(const json&, T&)) {
        if (!get(*target, property)) {
            error(at + "control \"" + target->name() + "\" (" + controlKindName(target->kind()) + ") has no " + kind +
                  " property \"" + property + "\"");
            return nullptr;
        }
        // The callback holds its own copy of the property name and a plain pointer to the control,
        // so the control must stay alive for as long as the tween can apply a value.
        auto tween = std::make_unique<TypedTween<T>>(name, kind, [target, property, set](const T& v) { set(*target, property, v); });
        T value{};
        if (j.contains("from")) {
            if ((this->*read)(j["from"], value)) tween->setStartValue(value);
            else error(at + "\"from\" does not fit a " + kind + " tween");
        }
        if (j.contains("to")) {
            if ((this->*read)(j["to"], value)) tween->setEndValue(value);
            else error(at + "\"to\" does not fit a " + kind + " tween");
        }
        return tween;
    }

    // These readers share one signature so that typed() can take the fitting one as a member
    // pointer. They stay silent on failure, and typed() words the error.
    bool readFloat(const json& v, float& out) {
        if (!v.is_number()) return false;
        out = v.get<float>();
        return true;
    }
    bool readVec2(const json& v, glm::vec2& out) {
        std::vector<float> f;
        if (!floats(v, 2, 2, f)) return false;
        out = {f[0], f[1]};
        return true;
    }
    bool readVec3(const json& v, glm::vec3& out) {
        std::vector<float> f;
        if (!floats(v, 3, 3, f)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
    bool readColor(const json& v, glm::vec4& out) { return colorValue(v, out); }

    // Any failure up to the creation of the tween drops it; later ones, such as an unknown easing,
    // are logged and leave that setting at its default.
    void tween(const json& j) {
        static const std::set<std::string> keys{"name", "kind", "target", "property", "from", "to", "duration", "delay",
                                                "easing", "loop", "time", "autoPlay", "groups"};
        if (!j.is_object()) {
            error("a tween must be an object");
            return;
        }
        std::string name, kind, targetName, property;
        const std::string at0 = "tween: ";
        if (!string(j, "name", name, at0)) {
            error("a tween has no \"name\"");
            return;
        }
        const std::string at = "tween \"" + name + "\": ";
        for (const auto& item : j.items())
            if (!keys.count(item.key())) error(at + "unknown member \"" + item.key() + "\"");
        if (!string(j, "kind", kind, at) || !string(j, "target", targetName, at) || !string(j, "property", property, at)) {
            error(at + "needs \"kind\", \"target\" and \"property\"");
            return;
        }
        // Exactly one match is required. With duplicates, taking the first would move a control
        // that depends on file order, so the tween is refused instead.
        const auto targets = layout_.findAll(targetName);
        if (targets.size() != 1) {
            error(at + (targets.empty() ? "no control \"" + targetName + "\"" : "control \"" + targetName + "\" is ambiguous"));
            return;
        }
        Control* target = targets.front();
        std::unique_ptr<Tween> t;
        // The kind picks the value type along with the matching getter, setter and reader; the
        // four must agree. A property that exists under another type fails the getter test: a vec2
        // property asked for as "float" is reported as absent.
        if (kind == "float")
            t = typed<float>(j, name, kind, target, property,
                             [](Control& c, const std::string& p) { return c.getFloat(p).has_value(); },
                             [](Control& c, const std::string& p, const float& v) { c.setFloat(p, v); }, at, &Reader::readFloat);
        else if (kind == "vec2")
            t = typed<glm::vec2>(j, name, kind, target, property,
                                 [](Control& c, const std::string& p) { return c.getVec2(p).has_value(); },
                                 [](Control& c, const std::string& p, const glm::vec2& v) { c.setVec2(p, v); }, at, &Reader::readVec2);
        else if (kind == "vec3")
            t = typed<glm::vec3>(j, name, kind, target, property,
                                 [](Control& c, const std::string& p) { return c.getVec3(p).has_value(); },
                                 [](Control& c, const std::string& p, const glm::vec3& v) { c.setVec3(p, v); }, at, &Reader::readVec3);
        else if (kind == "color")
            t = typed<glm::vec4>(j, name, kind, target, property,
                                 [](Control& c, const std::string& p) { return c.getColorProperty(p).has_value(); },
                                 [](Control& c, const std::string& p, const glm::vec4& v) { c.setColorProperty(p, v); }, at, &Reader::readColor);
        else {
            error(at + "unknown kind \"" + kind + "\" (float, vec2, vec3 or color)");
            return;
        }
        // typed() has already logged the reason.
        if (!t) return;
        float f;
        if (number(j, "duration", f, at)) t->setDuration(f);
        if (number(j, "delay", f, at)) t->setDelay(f);
        Easing e;
        if (enumValue(j, "easing", e, {{"linear", Easing::Linear}, {"easeInQuad", Easing::EaseInQuad}, {"easeOutQuad", Easing::EaseOutQuad},
                                        {"easeInOutQuad", Easing::EaseInOutQuad}, {"easeOutBack", Easing::EaseOutBack}}, at))
            t->setEasing(e);
        TweenLoop l;
        if (enumValue(j, "loop", l, {{"once", TweenLoop::Once}, {"loop", TweenLoop::Loop}, {"pingPong", TweenLoop::PingPong}}, at))
            t->setLoop(l);
        TweenTime tt;
        if (enumValue(j, "time", tt, {{"scaled", TweenTime::Scaled}, {"unscaled", TweenTime::Unscaled}}, at)) t->setTimeMode(tt);
        if (j.contains("groups")) {
            if (j["groups"].is_array()) {
                // Names are added in file order; an entry that is not text is logged and the
                // others still count.
                for (const json& g : j["groups"])
                    if (g.is_string()) t->addGroup(g.get<std::string>());
                    else error(at + "\"groups\" must list names");
            } else {
                error(at + "\"groups\" must be an array");
            }
        }
        bool autoPlay = false;
        boolean(j, "autoPlay", autoPlay, at);
        // Playing starts after the settings are made and the layout owns the tween. t is empty
        // after the move, so the returned reference is used.
        Tween& added = layout_.addTween(std::move(t));
        if (autoPlay) added.play();
    }

    static constexpr int kMaxIncludeDepth = 4;

    UiLayout& layout_;
    int includeDepth_ = 0;
    std::vector<json> includedTweens_;
    // Strip and the name of its wanted container, waiting for linkTabs().
    std::vector<std::pair<TabStrip*, std::string>> tabLinks_;
    std::vector<std::pair<TabStrip*, int>> stripIndex_;
    std::vector<std::pair<TabContainer*, int>> containerIndex_;
    std::vector<TabContainer*> containers_;
};

} // namespace

// The result is non-null even for unusable text; callers tell success by ok(). Unknown top-level
// members are logged and ignored.
std::unique_ptr<UiLayout> UiLayout::parse(std::string_view text, std::string name) {
    auto layout = std::make_unique<UiLayout>(std::move(name));
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        layout->addError("not a JSON object");
        return layout;
    }
    for (const auto& item : doc.items())
        if (item.key() != "controls" && item.key() != "tweens") layout->addError("unknown member \"" + item.key() + "\"");
    Reader reader(*layout);
    if (doc.contains("controls")) reader.controls(doc["controls"], layout->root());
    // Between the controls and the tweens on purpose: by now the tree is complete, and tweens with
    // "autoPlay" start with tabs linked and pages chosen. Tweens of included parts are added
    // before the document's own.
    reader.linkTabs();
    reader.includedTweens();
    if (doc.contains("tweens")) reader.tweens(doc["tweens"]);
    return layout;
}

// An unreadable file gives a layout that holds the error under the requested name, so callers need
// no null check.
std::unique_ptr<UiLayout> UiLayout::loadFile(const std::string& path, std::string name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        auto layout = std::make_unique<UiLayout>(std::move(name));
        layout->addError("cannot read " + path);
        return layout;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), std::move(name));
}

// The scene text serves both as the path below the layout directory and as the layout's name.
std::unique_ptr<UiLayout> UiLayout::load(std::string_view scene) {
    return loadFile(UiResources::layoutDirectory() + "/" + std::string(scene) + ".json", std::string(scene));
}

} // namespace engine
