/*
 * Keeps a tree of symbol instances in step with keyframe data, then walks it to draw or measure.
 * setCurrentFrame wraps or clamps the frame and calls update when it differs from the one last
 * composed. update runs updateLayer on each data layer, which takes children from the library,
 * places them and sets the frame of graphic ones, so the change runs down the tree. Movieclip
 * children keep their own frame and are stepped by moveMovieclipMovieClips. draw and addBounds
 * compose nothing: they show what the last update left.
 */
#include "animate/SpriteSymbol.h"

#include "animate/SpriteAnimationLibrary.h"

#include "util/Trace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// Number of update calls now on the stack, shared by all instances; it has no lock, so updates
// belong on one thread.
int depth = 0;
bool depthTraced = false;

bool validType(const std::string& v) {
    return v == "graphic" || v == "movieclip" || v == "button";
}
bool validLoop(const std::string& v) {
    return v == "loop" || v == "playonce" || v == "singleframe";
}
// Gives the effect of applying the child first and the parent to its result, so the order of
// arguments matters. A child offset of 20 under a parent multiplier of 0.5 and offset of 10
// becomes 20 * 0.5 + 10 = 20.
FlxColorTransform combine(const FlxColorTransform& child, const FlxColorTransform& parent) {
    FlxColorTransform r;
    r.redMultiplier = child.redMultiplier * parent.redMultiplier;
    r.greenMultiplier = child.greenMultiplier * parent.greenMultiplier;
    r.blueMultiplier = child.blueMultiplier * parent.blueMultiplier;
    r.alphaMultiplier = child.alphaMultiplier * parent.alphaMultiplier;
    r.redOffset = child.redOffset * parent.redMultiplier + parent.redOffset;
    r.greenOffset = child.greenOffset * parent.greenMultiplier + parent.greenOffset;
    r.blueOffset = child.blueOffset * parent.blueMultiplier + parent.blueOffset;
    r.alphaOffset = child.alphaOffset * parent.alphaMultiplier + parent.alphaOffset;
    return r;
}
} // namespace

SpriteSymbol::SpriteSymbol(std::shared_ptr<AtlasSymbolData> data, SpriteAnimationLibrary* library,
                           Ref<BitmapData> texture)
    : data_(std::move(data)), library_(library), texture_(std::move(texture)) {
    // Null data becomes an empty symbol, so the rest of the class can use data_ unchecked.
    if (!data_) data_ = std::make_shared<AtlasSymbolData>();
    numLayers_ = int(data_->layers.size());
    numFrames_ = getNumFrames();
    for (const auto& layer : data_->layers)
        for (const auto& key : layer.frames)
            if (key.name) frameLabels_.push_back({*key.name, key.index});
    // getFrame, getNextLabel and currentLabel rely on this order. Labels on the same frame stay in
    // layer order.
    std::stable_sort(frameLabels_.begin(), frameLabels_.end(),
                     [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    symbolName_ = data_->name;
    // With fewer than two layers the symbol is its own (single) container.
    if (layersAreSelf()) {
        // This container exists even with no layers in the data; it then stays empty, as update
        // loops over numLayers_.
        layers_.resize(1);
    } else {
        for (const auto& layer : data_->layers) layers_.push_back({layer.name, {}});
    }
}

void SpriteSymbol::reset() {
    transform.identity();
    alpha = 1;
    currentFrame_ = 0;
    // No real frame equals -1, so the next setCurrentFrame is sure to compose. The children stay
    // in place until then and can be reused.
    composedFrame_ = -1;
}

void SpriteSymbol::nextFrame() {
    if (loopMode_ != "singleframe") setCurrentFrame(currentFrame_ + 1);
    moveMovieclipMovieClips(1);
}

void SpriteSymbol::prevFrame() {
    if (loopMode_ != "singleframe") setCurrentFrame(currentFrame_ - 1);
    moveMovieclipMovieClips(-1);
}

// Steps this symbol if it is a movieclip, then goes down through the children whatever the type
// here, so a movieclip inside a graphic still moves. The own step comes first, so the loop visits
// the children of the new frame.
void SpriteSymbol::moveMovieclipMovieClips(int direction) {
    if (type_ == "movieclip") setCurrentFrame(currentFrame_ + direction);
    for (auto& layer : layers_)
        for (auto& child : layer.children) child->moveMovieclipMovieClips(direction);
}

void SpriteSymbol::forgetDepthTrace() {
    depthTraced = false;
}

void SpriteSymbol::update() {
    // Returns before composedFrame_ is set, so a later setCurrentFrame to this frame tries again.
    if (depth >= MAX_DEPTH) {
        if (!depthTraced) trace("Animate symbol nested too deep, cut off: " + symbolName_);
        depthTraced = true;
        return;
    }
    ++depth;
    for (int i = 0; i < numLayers_; i++) updateLayer(i);
    --depth;
    composedFrame_ = currentFrame_;
}

// Matches the layer's children to the keyframe's elements by position. A child whose symbol name
// fits is kept and only gets new settings; otherwise it is swapped through the library's pool.
void SpriteSymbol::updateLayer(int i) {
    Layer* layer = getLayer(i);
    if (!layer) return;
    const AtlasKeyframe* key = getFrameData(i, currentFrame_);
    // With no keyframe here the count is 0, and the loop at the end empties the layer.
    size_t count = key ? key->elements.size() : 0;
    for (size_t p = 0; p < count; p++) {
        const AtlasInstance& inst = key->elements[p];
        std::string name =
            library_->hasSymbol(inst.symbolName) ? inst.symbolName : AtlasRecords::SPRITE_SYMBOL;
        Ref<SpriteSymbol> child;
        if (p < layer->children.size()) {
            if (layer->children[p]->symbolName() == name) {
                child = layer->children[p];
            } else {
                // This reference keeps the child alive once erase drops the layer's own. The
                // insert below fills the same place, so later children keep their positions and
                // can still match.
                Ref<SpriteSymbol> old = layer->children[p];
                layer->children.erase(layer->children.begin() + long(p));
                library_->putSymbol(old);
            }
        }
        if (!child) {
            child = library_->getSymbol(name);
            layer->children.insert(layer->children.begin() + long(p), child);
        }
        child->setTransformationMatrix(inst.matrix);
        child->setBitmap(inst.bitmap);
        child->setFilterData(inst);
        child->setColor(inst.color);
        // Loop mode and type must be set before the frame is chosen, since both the branch below
        // and setCurrentFrame read them.
        child->setLoop(inst.loop);
        child->setType(inst.symbolType);
        // Only graphic children follow the parent's timeline; for other types the frame is left
        // alone here.
        if (child->type() == "graphic") {
            // Frames since the keyframe began, in long long so that adding firstFrame cannot
            // overflow an int.
            long long age = (long long)currentFrame_ - key->index;
            long long first = inst.firstFrame;
            const std::string& mode = child->loopMode();
            // With firstFrame 3, a keyframe at 5 and the parent at frame 14, the age is 9: a
            // 10-frame child shows frame 2 in loop mode, 9 (its last) in playonce and 3 in
            // singleframe. The playonce clamp only makes the cast fit; setCurrentFrame does the
            // stop at the last frame.
            if (mode == "singleframe")
                child->setCurrentFrame(int(first));
            else if (mode == "loop")
                child->setCurrentFrame(int((first + age) % child->numFrames()));
            else if (mode == "playonce")
                child->setCurrentFrame(int(std::clamp<long long>(first + age, -(1ll << 30), 1ll << 30)));
        }
    }
    // Children beyond the element count go back to the pool; the index stays put because each
    // erase moves the next one into it.
    while (layer->children.size() > count) {
        Ref<SpriteSymbol> old = layer->children[count];
        layer->children.erase(layer->children.begin() + long(count));
        library_->putSymbol(old);
    }
}

void SpriteSymbol::setBitmap(const std::optional<AtlasSpriteRef>& data) {
    if (!data) {
        // Only hides the picture; the pixels and tempRect_ stay, so showing the same sprite again
        // needs no copy.
        bitmapShown_ = false;
        return;
    }
    const AtlasSprite* sprite = library_->getSpriteData(data->name);
    if (!bitmap_) bitmap_ = make<BitmapData>(1, 1, true, 0);
    bitmapShown_ = true;
    if (!sprite) {
        // An unknown sprite shows nothing.
        bitmap_ = make<BitmapData>(1, 1, true, 0);
        tempRect_ = {0, 0, 0, 0};
        bitmapShown_ = false;
        return;
    }
    FlxRect r{sprite->x, sprite->y, sprite->w, sprite->h};
    // Pixels are copied only when the rectangle differs from the one held, so a sprite that merely
    // moves costs no new bitmap.
    if (r.x != tempRect_.x || r.y != tempRect_.y || r.width != tempRect_.width ||
        r.height != tempRect_.height) {
        // Limits the size before the cast, as a double outside int range has no defined
        // conversion.
        int w = int(std::clamp(sprite->w, 0.0, 16384.0)), h = int(std::clamp(sprite->h, 0.0, 16384.0));
        bitmap_ = make<BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
        if (texture_ && w > 0 && h > 0) bitmap_->copyPixels(*texture_, r, {0, 0});
        tempRect_ = r;
    }
    // The turn by -90 degrees sends the picture's width upwards from its origin, so the origin is
    // moved down by that width. A 40 by 10 rectangle placed at (5, 7) gets its origin at (5, 47)
    // and covers x 5 to 15, y 7 to 47.
    if (sprite->rotated) {
        bitmapRotation_ = -90;
        bitmapX_ = data->x;
        bitmapY_ = data->y + sprite->w;
    } else {
        bitmapRotation_ = 0;
        bitmapX_ = data->x;
        bitmapY_ = data->y;
    }
}

void SpriteSymbol::setColor(const std::optional<FlxColorTransform>& data) {
    colorTransform = data ? *data : FlxColorTransform{};
}

void SpriteSymbol::setFilterData(const AtlasInstance&) {
    // Filters are read with the instance but have no visible effect.
}

void SpriteSymbol::setTransformationMatrix(const FlxMatrix& m) {
    if (m.a != transform.a || m.b != transform.b || m.c != transform.c || m.d != transform.d ||
        m.tx != transform.tx || m.ty != transform.ty)
        transform = m;
}

SpriteSymbol::Layer* SpriteSymbol::getLayer(int i) {
    return i >= 0 && i < int(layers_.size()) ? &layers_[size_t(i)] : nullptr;
}

const AtlasLayer* SpriteSymbol::getLayerData(int i) const {
    return i >= 0 && i < numLayers_ ? &data_->layers[size_t(i)] : nullptr;
}

const AtlasKeyframe* SpriteSymbol::getFrameData(int i, int frame) const {
    const AtlasLayer* layer = getLayerData(i);
    return layer ? layer->frameAt(frame) : nullptr;
}

// The length of the longest layer: its first keyframe's index plus all its durations, so a start
// at 2 with durations 3 and 5 gives 10. The result is at least 1, which makes the divisions by
// numFrames_ valid.
int SpriteSymbol::getNumFrames() const {
    long long most = 0;
    for (const auto& layer : data_->layers) {
        if (layer.frames.empty()) continue;
        long long n = layer.frames.front().index;
        for (const auto& key : layer.frames) n += key.duration;
        most = std::max(most, n);
    }
    // Kept well inside an int so frame arithmetic cannot overflow.
    return most <= 0 ? 1 : int(std::min<long long>(most, 1 << 30));
}

// When a label occurs twice, the lowest frame wins because the list is sorted.
int SpriteSymbol::getFrame(const std::string& label) const {
    for (const auto& l : frameLabels_)
        if (l.name == label) return l.frame;
    return -1;
}

std::vector<std::string> SpriteSymbol::getFrameLabels() const {
    std::vector<std::string> out;
    for (const auto& l : frameLabels_) out.push_back(l.name);
    return out;
}

// Starts from the current label when none is given and wraps round at the end: with labels at 0,
// 10 and 20, the one after 20 is the one at 0. An unknown label counts as frame -1, so the search
// begins at the first.
std::optional<std::string> SpriteSymbol::getNextLabel(const std::optional<std::string>& afterLabel) const {
    if (frameLabels_.empty()) return std::nullopt;
    auto cur = afterLabel ? afterLabel : currentLabel();
    int start = cur ? getFrame(*cur) : -1;
    for (const auto& l : frameLabels_)
        if (l.frame > start) return l.name;
    return frameLabels_.front().name;
}

std::optional<std::string> SpriteSymbol::currentLabel() const {
    if (frameLabels_.empty()) return std::nullopt;
    std::optional<std::string> found;
    for (const auto& l : frameLabels_)
        if (l.frame <= currentFrame_) found = l.name;
    // Before the first label's frame, the first label is given all the same.
    return found ? found : frameLabels_.front().name;
}

// With 10 frames, 12 becomes 2, or 9 in playonce mode. A negative value wraps first in every mode,
// so -1 gives 9 even in playonce.
void SpriteSymbol::setCurrentFrame(int value) {
    long long v = value;
    // Same as adding the length until the value is not negative.
    if (v < 0) v = (v % numFrames_ + numFrames_) % numFrames_;
    if (loopMode_ == "playonce")
        currentFrame_ = int(std::clamp<long long>(v, 0, numFrames_ - 1));
    else
        currentFrame_ = int(v % numFrames_);
    // Compares with the composed frame, not the previous value, so a symbol that was reset or
    // never composed is built even when its frame number stays the same.
    if (currentFrame_ != composedFrame_) update();
}

void SpriteSymbol::setTypeChecked(const std::string& value) {
    // Checked before assigning, so a throw leaves the old type in place.
    if (!validType(value)) throw std::invalid_argument("Invalid symbol type: " + value);
    type_ = value;
}

void SpriteSymbol::setLoopModeChecked(const std::string& value) {
    // A valid mode does not move the current frame; it applies from the next setCurrentFrame.
    if (!validLoop(value)) throw std::invalid_argument("Invalid loop mode: " + value);
    loopMode_ = value;
}

FlxMatrix SpriteSymbol::bitmapMatrix() const {
    FlxMatrix m;
    // The turn is about the bitmap's origin, so it has to come before the translation.
    if (bitmapRotation_ == -90) m = FlxMatrix{0, -1, 1, 0, 0, 0};
    m.translate(bitmapX_, bitmapY_);
    return m;
}

void SpriteSymbol::draw(BitmapData& target, const FlxMatrix& parent,
                        const FlxColorTransform& parentColor) const {
    FlxColorTransform ct = combine(colorTransform, parentColor);
    // Scaled before the recursion, so this symbol's alpha fades its children as well as its own
    // picture.
    ct.alphaMultiplier *= alpha;
    if (bitmapShown()) {
        FlxMatrix m = bitmapMatrix();
        // The bitmap's placement applies first, then the parent's matrix; the children below
        // follow the same order.
        m.concat(parent);
        target.draw(*bitmap_, m, ct.isIdentity() ? nullptr : &ct, smoothing);
    }
    for (const auto& layer : layers_)
        for (const auto& child : layer.children) {
            FlxMatrix m = child->transform;
            m.concat(parent);
            child->draw(target, m, ct);
        }
}

// Grows the caller's box over the whole subtree. `any` must start false and be passed on through
// all calls, as it tells whether the box holds a point yet.
void SpriteSymbol::addBounds(const FlxMatrix& parent, double& minX, double& minY, double& maxX, double& maxY,
                             bool& any) const {
    if (bitmapShown()) {
        FlxMatrix m = bitmapMatrix();
        m.concat(parent);
        double w = bitmap_->width, h = bitmap_->height;
        // All four corners are mapped, since a turned or skewed picture can have its extremes at
        // any of them.
        const double xs[4] = {0, w, w, 0}, ys[4] = {0, 0, h, h};
        for (int k = 0; k < 4; k++) {
            double px = m.transformX(xs[k], ys[k]), py = m.transformY(xs[k], ys[k]);
            // The first corner replaces the starting zeros; otherwise a picture far from the
            // origin would give a box stretched to (0, 0).
            if (!any) {
                minX = maxX = px;
                minY = maxY = py;
                any = true;
            }
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
    }
    for (const auto& layer : layers_)
        for (const auto& child : layer.children) {
            FlxMatrix m = child->transform;
            m.concat(parent);
            child->addBounds(m, minX, minY, maxX, maxY, any);
        }
}
