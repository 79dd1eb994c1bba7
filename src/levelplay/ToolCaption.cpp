/*
 * Each frame the label takes the caption that shares its index with the first tool active in the
 * scene; with no tool out, the last caption stays.
 */
#include "levelplay/ToolCaption.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

namespace railsite {

void ToolCaption::Reflect(platform::TypeBuilder<ToolCaption>& b) {
    b.Field("text", &ToolCaption::text).Field("tools", &ToolCaption::tools).Field("captions", &ToolCaption::captions);
}

void ToolCaption::Update() {
    platform::Text* label = text.Get();
    if (!label) return;
    // Surplus entries in the longer of the two lists are ignored.
    for (size_t i = 0; i < tools.size() && i < captions.size(); ++i) {
        const platform::GameObject* tool = tools[i].Get();
        if (!tool || !tool->activeInHierarchy()) continue;
        if (label->text != captions[i]) label->text = captions[i];
        return;
    }
}

}  // namespace railsite
