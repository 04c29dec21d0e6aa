// SkinBin::ModelInfo: the set's model information as the configuration library reports it.
#pragma once

#include "kit/runtime/jq.h"

namespace SkinBin {

class ModelInfo : public XObject {
    JQ_CLASS(ModelInfo, XObject)
public:
    using XObject::XObject;
    int32_t ModelId = 0;
    XStringField ModelName{};
    XStringField PanelVendor{};
    int32_t ModelType = 0;
    XStringField ModelText{};
};

} // namespace SkinBin
