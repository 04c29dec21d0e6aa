// The factory and service-mode subsystem: the third screen subsystem beside the overlays and
// the menus. It turns factory commands (from the middleware, the front panel and the factory
// command interpreter) into screens, delays the messages that ask for it, keeps the mode
// letter in the corner and carries out the discrete factory codes.
#pragma once

#include "app/Screens/SubSystem.h"
#include "kit/units/Core/Timer.h"

namespace OptionDatabase {
class OptionDataClass;
}

namespace FactorySystem {

// Event kinds of a factory command.
inline constexpr int32_t FACTORY_COMMAND_DISPLAY_MENU = 0;
inline constexpr int32_t FACTORY_COMMAND_DISPLAY_VALUE = 1;
inline constexpr int32_t FACTORY_COMMAND_RAW = 2;
inline constexpr int32_t FACTORY_COMMAND_DISPLAY_MESSAGE = 3;

class ModeIndicator;

class FactorySystem : public SubSystem::SubSystemClass {
    JQ_CLASS(FactorySystem, SubSystem::SubSystemClass)
public:
    FactorySystem(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    Primitives::KeyRoutingForm* ChangeState(SubSystem::State* state) override;

    // Every registered screen closes (this subsystem's through HandleMessage).
    void ClearAll();
    // Opens the menu class at the item index (one-based).
    void DisplayResultMenu(const XClass* cls, int32_t index);
    // The one delayed message: a later one replaces it and restarts the wait.
    void PostHandleEvent(Core::Event* event, int32_t seconds);
    void HandlePostEvent(XObject* sender);
    bool IsInFactoryMode();
    bool IsInServiceMode();
    // The mode letter: shown (one indicator, its caption the letter) or removed, and the
    // binding's letter set to the same (null on removal).
    void ShowModeIndicator(XString caption);
    void RemoveModeIndicator();
    ModeIndicator* OnGetIndicator() const { return Indicator_; }
    Core::Event* OnGetPostedEvent() const { return PostedEvent_; }

    // ---- Discrete factory codes
    // This subsystem for the codes that count as handled (status check, service-mode entry).
    XObject* ProcessFacRawCommand(uint32_t code);
    static int32_t Command2Value(uint32_t code);
    // The listed source codes' source id (-1 when the set has no such source); -1 for others.
    int32_t Command2SrcId(uint32_t code);
    // True when the code is one of the listed source codes.
    static bool IsSourceCode(uint32_t code);
    void DiscreteKey2KeyEvent(uint32_t code);
    int32_t DiscreteKeyNeedHandled(uint32_t code);
    int32_t IsDiscreteKeyNotAvailable(uint32_t code);
    static int32_t IsValueValid(OptionDatabase::OptionDataClass* option, int32_t value);
    static int32_t IsValueCaptionValid(OptionDatabase::OptionDataClass* option, int32_t value, XString caption);

private:
    // Opens a form of this subsystem for the class, with the parameter.
    Primitives::KeyRoutingForm* OpenForm(const XClass* cls, XObject* parameter = nullptr);
    void HandleMessageCommand(Core::Event* event);
    // The guards of the picture-mode, picture-size and source codes: false drops the code.
    bool Guards(uint32_t code);
    void SetPictureOption(uint32_t code, uint32_t optionId, const XClass* overlay, bool byCaption);
    void LeaveMode();
    void SetIndicatorManaged(bool add);

    Core::Timer PostTimer_{this, 0};
    Core::Event* PostedEvent_{};
    ModeIndicator* Indicator_{};
};

} // namespace FactorySystem
