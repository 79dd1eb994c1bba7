/*
 * Registers a single component in a static handle, which Awake and Instance both consult before
 * doing anything else.
 */
#include "progress/PersistentSingleton.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace railsite {

PersistentSingleton* PersistentSingleton::Instance() {
    if (PersistentSingleton* kept = instance.Get()) return kept;
    PersistentSingleton* found = platform::FindObjectOfType<PersistentSingleton>();
    if (!found) found = platform::GameObject::Create("PersistentSingleton")->AddComponent<PersistentSingleton>();
    instance = found;
    return found;
}

// Clears only the handle. The object itself stays, so the next Instance call can find it again by
// searching.
void PersistentSingleton::ResetClassState() { instance = nullptr; }

void PersistentSingleton::Awake() {
    if (PersistentSingleton* kept = instance.Get(); kept && kept != this) {
        // Removes the whole object, including other components on it.
        platform::Destroy(gameObject());
        return;
    }
    if (instance.Get() == this) return;
    platform::Debug::Log("This Will Get Called One Time Only, No Matter What Happens");
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
}

}  // namespace railsite
