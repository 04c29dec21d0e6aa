// Slides a menu page into place: the page is drawn once into an off-screen bitmap, an image
// of that bitmap slides from the start to the end rectangle in front of the hidden page, and
// the page shows at its final place when the slide ends. Set View before every slide.
#pragma once

#include "kit/units/Core/Group.h"
#include "kit/units/Effects/Effect.h"

namespace Views {
class Image;
}

namespace SkinBin {

class MenuEffect : public Effects::RectEffect {
    JQ_CLASS(MenuEffect, Effects::RectEffect)
public:
    MenuEffect(XObject* owner, intptr_t arg) : RectEffect(owner, arg) {}
    void Mark() override;

    bool NextFrame(int32_t frame) override;
    void Finished() override;

    Core::Group* OnGetView() const { return View_; }
    void OnSetView(Core::Group* value) { View_ = value; }
    Core::Group* OnGetGroup() const { return Group_; }
    void OnSetGroup(Core::Group* value) { Group_ = value; }

    bool IsSliding() const { return sliding_; }
    // The image that slides; null while no slide runs.
    Views::Image* Snapshot() const { return snapshot_; }

private:
    void BeginSlide();

    bool sliding_{};
    Core::Group* View_{};
    Views::Image* snapshot_{};
    Core::Group* Group_{};
};

} // namespace SkinBin
