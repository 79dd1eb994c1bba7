#pragma once
// Shared by the progress tests: a run with a fresh preference store, a held clock and the shipped
// prefabs.
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "support/TestApp.h"

namespace railsite::test {

/// A headless run whose preference store starts empty (its own file in a temporary folder).
class ProgressApp : public TestApp {
public:
    ProgressApp() : TestApp(Options{.physics = false, .persistentPrefs = true}) {}
};

/// A time in the stored form, "yyyy-MM-dd HH:mm:ss".
inline platform::DateTime At(const std::string& text) {
    platform::DateTime t;
    EXPECT_TRUE(platform::DateTime::TryParse(text, t)) << text;
    return t;
}

/// Holds the clock at `text`.
inline void HoldClockAt(const std::string& text) { platform::DateTime::StartClockAt(At(text), 0.0); }

/// A shipped prefab's template (fails the test when it does not load).
inline platform::GameObject* Prefab(const std::string& name) {
    std::string error;
    const platform::GameObject* t = platform::SceneLoader::GetPrefab(name, error);
    EXPECT_NE(t, nullptr) << error;
    return const_cast<platform::GameObject*>(t);
}

/// The active component of type T in the run, or null.
template <class T>
T* Find() {
    return platform::FindObjectOfType<T>();
}

}  // namespace railsite::test
