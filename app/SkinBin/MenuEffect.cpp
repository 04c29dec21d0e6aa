/*
 * Swaps a page for a moving picture of itself while the base class animates a rectangle. Frame 0
 * makes the swap and turns the effect's actor into the picture's bounds; the end of the effect
 * undoes it and hands the actor to the page. The sliding flag pairs the two halves, so neither
 * runs twice.
 */
#include "app/SkinBin/MenuEffect.h"

#include "kit/runtime/jqgc.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Views/Image.h"

namespace SkinBin {

JQ_CLASS_TABLE(MenuEffect, "SkinBin::MenuEffect")

namespace {
// What shows through where the page draws nothing.
constexpr XColor kSnapshotBackground{0, 0, 0, 0xF0};
} // namespace

void MenuEffect::Mark() {
    JqMarkObject(View_);
    JqMarkObject(snapshot_);
    JqMarkObject(Group_);
    RectEffect::Mark();
}

void MenuEffect::BeginSlide() {
    Group_ = View_->OwnerGroup();
    // The end rectangle is set first because the bitmap takes its size from these bounds.
    View_->OnSetBounds(OnGetEndValue());
    View_->OnSetVisible(false);

    const XRect page = View_->OnGetBounds();
    auto* canvas = JqNew<Graphics::Canvas>();
    canvas->OnSetSize(JqGetRectSize(page));
    const XRect all = JqGetRectORect(page);
    canvas->DrawRectangle(all, all, kSnapshotBackground, 0);
    // The offset moves the page's corner to the bitmap's: a page at (100, 50) is drawn with (-100,
    // -50) and lands at (0, 0).
    View_->Draw(canvas, all, XPoint{-page.X1, -page.Y1});

    snapshot_ = JqNew<Views::Image>();
    snapshot_->OnSetBitmap(canvas);
    snapshot_->OnSetBounds(OnGetStartValue());
    snapshot_->OnSetMode(0);
    Group_->AddBehind(snapshot_, View_->NextSibling());
    snapshot_->InvalidateView();
    OnSetActor(JqRef<&Views::Image::OnGetBounds, &Views::Image::OnSetBounds>(snapshot_));
    sliding_ = true;
}

bool MenuEffect::NextFrame(int32_t frame) {
    if (frame == 0 && View_ && View_->OwnerGroup() && !sliding_)
        BeginSlide();
    return RectEffect::NextFrame(frame);
}

void MenuEffect::Finished() {
    if (View_ && Group_ && sliding_) {
        // The menu system may have taken the image out already.
        if (snapshot_->OwnerGroup() == Group_)
            Group_->Remove(snapshot_);
        if (auto* canvas = JqCast<Graphics::Canvas>(snapshot_->OnGetBitmap()))
            canvas->OnSetSize(XPoint{1, 1});
        snapshot_ = nullptr;
        View_->OnSetVisible(true);
        // The actor changes before the base class finishes, so that a last write of the bounds
        // reaches the page and not the removed image.
        OnSetActor(JqRef<&Core::Group::OnGetBounds, &Core::Group::OnSetBounds>(View_));
        View_ = nullptr;
        sliding_ = false;
    }
    RectEffect::Finished();
}

} // namespace SkinBin
