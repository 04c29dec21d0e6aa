// The controller between the screens and the media library. For now: what the root and the
// power states call; it takes no events.
#pragma once

#include "kit/runtime/jq.h"

namespace Core {
class Event;
class Root;
} // namespace Core

namespace Media {

class MediaWrapper : public XObject {
    JQ_CLASS(MediaWrapper, XObject)
public:
    using XObject::XObject;
    void Mark() override;

    // Offered every broadcast first; non-null when it took the event.
    XObject* HandleEvent(Core::Event* event);
    // Starts the media library once.
    void KvoInitialize(int32_t enable, int32_t renderer, int32_t accessControl);
    int32_t IsDmrConfiged();
    // Mounted media and registered media servers, as the media library last reported them.
    int32_t GetMediumCount() const { return MediumCount; }
    int32_t GetRegisteredServerCount() const { return RegisteredServerCount; }
    int32_t MediumCount = 0;
    int32_t RegisteredServerCount = 0;
    void Initialize(Core::Root* root);
    int32_t EnableDlna(int32_t on);
    // Media-controller access control: the library keeps it; the wrapper stores nothing and
    // the query always answers that access control is on.
    int32_t GetDmcAccessControl() { return 1; }
    void SetDmcAccessControl(bool /*on*/) {}
    // The binding's media reset: the access list is rebuilt from the library when it is next
    // shown (no list is held here yet), and the renderer name has nothing to reset.
    void ResetDmcAccessControl() {}
    void ResetDmrName() {}

    bool Initialized() const { return kvoInitialized_; }
    int32_t HomeNetworkMode() const { return homeNetworkMode_; }
    Core::Root* OnGetRoot() const { return root_; }

private:
    bool kvoInitialized_{};
    int32_t renderer_{};
    int32_t accessControl_{};
    int32_t homeNetworkMode_{};
    Core::Root* root_{};
};

} // namespace Media
