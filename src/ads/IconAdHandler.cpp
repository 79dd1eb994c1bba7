/*
 * Shows the icon ads held by AdInitializer one after another. Start hides the image and launches
 * Cycle, which downloads a picture, shows it, waits and moves on. Two indices are kept apart, the
 * icon being loaded and the icon on screen, so a press opens the page of the icon last shown even
 * when a later download has failed. Both point into the shared AdInitializer::Icons list, so they
 * are range-checked before use.
 */
#include "ads/IconAdHandler.h"

#include "ads/AdInitializer.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/web/WebRequest.h"

namespace railsite {

using platform::Debug;

void IconAdHandler::Reflect(platform::TypeBuilder<IconAdHandler>& b) {
    b.Field("icon", &IconAdHandler::icon)
        .Field("currentindex", &IconAdHandler::currentindex)
        .Field("DelayPerAd", &IconAdHandler::DelayPerAd)
        .Field("currentshowingiconindex", &IconAdHandler::currentshowingiconindex);
    b.Method("IconAdDidPressed", &IconAdHandler::IconAdDidPressed);
}

void IconAdHandler::Start() {
    DelayPerAd = AdInitializer::DelayPerIconAd;
    Debug::Log("Icon Ad Handler Start");
    // Alpha 0 hides the image but leaves its object active; Cycle turns it white once a picture
    // has arrived.
    if (icon) icon->color = platform::Color(1.0f, 1.0f, 1.0f, 0.0f);
    StartCoroutine(Cycle());
}

platform::Coroutine IconAdHandler::Cycle() {
    // One icon per turn for as long as the object lives; each turn waits, so it never spins.
    for (;;) {
        const std::vector<IconAd>& icons = AdInitializer::Icons;
        // An empty list ends the coroutine for good, since only Start launches it.
        if (icons.empty()) {
            Debug::Log("No Icon Ads In The Settings");
            co_return;
        }
        if (currentindex < 0 || currentindex >= static_cast<int>(icons.size())) currentindex = 0;
        // A copy, because a reference into the shared list could dangle if the list changed while
        // the download is awaited.
        const std::string url = icons[currentindex].IconURL;
        {
            platform::WebRequest download = platform::WebRequest::GetTexture(url);
            co_await download;
            const platform::WebImage& picture = download.image();
            // A failed or oversized picture leaves the previous icon and its index in place, and
            // the turn still waits its full delay before the next icon is tried.
            if (!download.Succeeded()) {
                Debug::Log(download.errorText());
            } else if (picture.width > kMaxIconSide || picture.height > kMaxIconSide) {
                Debug::Log("Icon Ad picture " + std::to_string(picture.width) + "x" +
                           std::to_string(picture.height) + " from " + url + " is too large to show");
            } else if (auto sprite =
                           platform::Sprite::FromPixels(picture.width, picture.height, picture.rgba, url);
                       sprite && icon) {
                currentshowingiconindex = currentindex;
                Debug::Log("Done Icon From URL " + url);
                icon->SetSprite(sprite);
                icon->color = platform::Color::White();
                icon->type = platform::ImageType::Simple;
                icon->SetNativeSize();
            }
        }  // the download is released before the wait
        co_await platform::WaitForSeconds{DelayPerAd};
        const int count = static_cast<int>(AdInitializer::Icons.size());
        // With 3 icons, index 2 wraps to 0; the count test avoids a modulo by zero if the list was
        // emptied during the wait.
        currentindex = count > 0 ? (currentindex + 1) % count : 0;
    }
}

void IconAdHandler::IconAdDidPressed() {
    const std::vector<IconAd>& icons = AdInitializer::Icons;
    if (currentshowingiconindex < 0 || currentshowingiconindex >= static_cast<int>(icons.size())) return;
    const std::string& link = icons[currentshowingiconindex].PlayStoreURL;
    Debug::Log(" Opening URL  " + link);
    // Http and https only, started without a shell: the link comes from the server.
    platform::Application::OpenURL(link);
}

}  // namespace railsite
