#pragma once
// One instance of an Animate symbol at one frame: lays out its layers' child instances for the
// current frame and draws them (bottom layer first) into a CPU bitmap. The sprite symbol shows one
// rectangle of the atlas image through its own bitmap.
#include "animate/AtlasRecords.h"

#include "core/FlxRect.h"
#include "core/Ref.h"
#include "graphics/BitmapData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SpriteAnimationLibrary;

class SpriteSymbol {
public:
    // A layer's display container: its child instances, bottom first.
    struct Layer {
        std::string name;
        std::vector<Ref<SpriteSymbol>> children;
    };

    SpriteSymbol(std::shared_ptr<AtlasSymbolData> data, SpriteAnimationLibrary* library,
                 Ref<BitmapData> texture);

    // Nesting deeper than this (a symbol that holds itself) is cut off with one trace.
    static constexpr int MAX_DEPTH = 32;
    // Forgets that the cut was told, so a fresh run tells it again.
    static void forgetDepthTrace();

    bool smoothing = true;
    FlxMatrix transform;
    FlxColorTransform colorTransform;
    double alpha = 1;

    void reset();
    void nextFrame();
    void prevFrame();
    void moveMovieclipMovieClips(int direction = 1);
    void update();
    void updateLayer(int i);
    void setBitmap(const std::optional<AtlasSpriteRef>& data);
    void setColor(const std::optional<FlxColorTransform>& data);
    void setFilterData(const AtlasInstance& data);
    void setTransformationMatrix(const FlxMatrix& m);
    void setLoop(const std::optional<std::string>& value) { loopMode_ = value ? *value : "loop"; }
    void setType(const std::optional<std::string>& value) {
        if (value) type_ = *value;
    }

    Layer* getLayer(int i);
    const AtlasLayer* getLayerData(int i) const;
    const AtlasKeyframe* getFrameData(int i, int frame) const;
    int getNumFrames() const;
    int getFrame(const std::string& label) const;
    std::vector<std::string> getFrameLabels() const;
    std::optional<std::string>
    getNextLabel(const std::optional<std::string>& afterLabel = std::nullopt) const;

    std::optional<std::string> currentLabel() const;
    int currentFrame() const { return currentFrame_; }
    void setCurrentFrame(int value);
    const std::string& type() const { return type_; }
    // Throw std::invalid_argument for values outside their enumeration.
    void setTypeChecked(const std::string& value);
    const std::string& loopMode() const { return loopMode_; }
    void setLoopModeChecked(const std::string& value);
    const std::string& symbolName() const { return symbolName_; }
    int numLayers() const { return numLayers_; }
    int numFrames() const { return numFrames_; }
    // True when the symbol has fewer than two layers and so holds its instances itself.
    bool layersAreSelf() const { return numLayers_ < 2; }
    const std::vector<Layer>& layers() const { return layers_; }

    // Sprite picture and its placement in the symbol (rotation 0 or -90 degrees).
    const Ref<BitmapData>& bitmap() const { return bitmap_; }
    bool bitmapShown() const { return bitmap_ && bitmapShown_; }
    double bitmapX() const { return bitmapX_; }
    double bitmapY() const { return bitmapY_; }
    double bitmapRotation() const { return bitmapRotation_; }

    // Drawn through `parent` (this symbol's space to the target's) with the parent's colour.
    void draw(BitmapData& target, const FlxMatrix& parent, const FlxColorTransform& parentColor) const;
    // Area covered by pictures, in the space `parent` maps to; empty (0, 0, 0, 0) when none.
    void addBounds(const FlxMatrix& parent, double& minX, double& minY, double& maxX, double& maxY,
                   bool& any) const;

private:
    struct FrameLabel {
        std::string name;
        int frame;
    };
    std::shared_ptr<AtlasSymbolData> data_;
    SpriteAnimationLibrary* library_;
    Ref<BitmapData> texture_;
    std::string symbolName_;
    std::string type_ = "graphic";
    std::string loopMode_ = "loop";
    int currentFrame_ = 0;
    int composedFrame_ = -1;
    int numFrames_ = 1;
    int numLayers_ = 0;
    std::vector<FrameLabel> frameLabels_;
    std::vector<Layer> layers_;
    Ref<BitmapData> bitmap_;
    bool bitmapShown_ = false;
    double bitmapX_ = 0, bitmapY_ = 0, bitmapRotation_ = 0;
    FlxRect tempRect_{0, 0, 0, 0};
    FlxMatrix bitmapMatrix() const;
};
