/*
 * Switches a group so that only the chosen object is active, and remembers the choice.
 */
#include "ui/framework/VorRadioUI.h"

namespace Vorlane {

VorRadioUI::ObjectRef VorRadioUI::Change(const ObjectRef& object) {
    if (mUIList.Count() == 0) return nullptr;
    mActive = object;
    for (const ObjectRef& entry : mUIList) {
        if (entry) entry->SetActive(entry == mActive);
    }
    return mActive;
}

VorRadioUI::ObjectRef VorRadioUI::Change(int index) {
    // With two entries, -1 to 1 pass; 2 returns null and leaves the current choice standing.
    if (index < None || index >= mUIList.Count()) return nullptr;
    return Change(index == None ? ObjectRef() : Item(index));
}

int VorRadioUI::ActiveIndex() const {
    const auto found = std::find(mUIList.begin(), mUIList.end(), mActive);
    return found == mUIList.end() ? None : int(found - mUIList.begin());
}

} // namespace Vorlane
