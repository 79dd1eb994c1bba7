/*
 * Checks how the text of a settings document turns into state: the handler's events, failure order
 * and brand name, the values in TULKSettings, and the static fields of AdInitializer. A typical
 * test builds a small document from Doc, Event and Network, applies it to its own handler through
 * AdsApp::Apply, then reads those places and the captured log. A fault stops the application part
 * way and leaves its reason in LastStop, so failing cases check both the reason and what was
 * applied before it. Where a test expects a setting to stay unchanged, it reads the old value
 * after creating the AdsApp and before applying the document.
 */
#include <gtest/gtest.h>

#include <regex>

#include "ads/AdInitializer.h"
#include "ads/AdvertisementHandler.h"
#include "ads/AdsTestSupport.h"
#include "progress/TULKSettings.h"

using namespace railsite;
using railsite::test::AdsApp;

namespace {

// Supplies the single root element that ParseDocument insists on; two sections side by side
// without it would be rejected as not XML.
std::string Doc(const std::string& body) { return "<Plindrot_SERVER>" + body + "</Plindrot_SERVER>"; }

// Both arguments enter the text unescaped. That lets a test put comments, stray text or nested
// events inside, but a name must not hold a quote, an ampersand or an angle bracket.
std::string Event(const std::string& name, const std::string& inside) {
    return "<Advertisement Name=\"" + name + "\">" + inside + "</Advertisement>";
}

// The percentage is text rather than a number, so that callers can pass values such as 'half', or
// markup such as a child element around one digit.
std::string Network(const std::string& name, const std::string& percentage) {
    return "<AdvertisementType Name=\"" + name + "\"><Percentage>" + percentage + "</Percentage></AdvertisementType>";
}

}  // namespace

// The two lookups fall back differently: an unknown event becomes Default, while an unknown
// network becomes Admob. A misspelt network therefore still counts as a real one.
TEST(AdSettingsDocument, NamesMatchInAnyLetterCaseAndUnknownNamesFallBack) {
    // The first three rows differ only in letter case and must give the same type. The leading
    // blank in ' GameStart' is part of the name, so that row matches nothing and falls back.
    const std::pair<const char*, AdvertisementEventType> events[] = {
        {"GameComplete", AdvertisementEventType::GameComplete},
        {"gamecomplete", AdvertisementEventType::GameComplete},
        {"GAMECOMPLETE", AdvertisementEventType::GameComplete},
        {"mainMenuExitDIALOGUE", AdvertisementEventType::MainMenuExitDialogue},
        {"GameplayExitDialogue", AdvertisementEventType::GameplayExitDialogue},
        {" GameStart", AdvertisementEventType::Default},  // no trimming
        {"Default", AdvertisementEventType::Default},
        {"", AdvertisementEventType::Default},
    };
    for (const auto& [name, type] : events) EXPECT_EQ(AdvertisementHandler::GetAdEventType(name), type) << name;
    // One letter too many is enough to miss: 'TovrelAds' is not 'TovrelAd' and ends as Admob.
    // 'None' is a name of its own with the type NONE, not the result for an unknown name.
    const std::pair<const char*, AdvertisementType> networks[] = {
        {"Admob", AdvertisementType::Admob},       {"TOVRELAD", AdvertisementType::TovrelAd},
        {"tovrelad", AdvertisementType::TovrelAd}, {"TovrelAds", AdvertisementType::Admob},
        {"None", AdvertisementType::NONE},         {"iconAd", AdvertisementType::IconAd},
        {"APPLOVIN", AdvertisementType::AppLovin}, {"Flurry", AdvertisementType::Admob},
        {"", AdvertisementType::Admob},
    };
    for (const auto& [name, type] : networks) EXPECT_EQ(AdvertisementHandler::GetAdType(name), type) << name;
}

// Guards the real document against edits that would make it stop, drop an event or leave a setting
// unfilled.
TEST(AdSettingsDocument, TheShippedDocumentAppliesWholeAndFillsEverything) {
    AdsApp a;
    AdvertisementHandler h;
    // Nothing below means anything if the document stopped early, so the test ends here and prints
    // the reason for the stop.
    ASSERT_TRUE(AdsApp::Apply(h, railsite::test::ShippedDocument())) << h.LastStop().reason;
    EXPECT_EQ(h.ApplicationBrandNameSTR, "Railsite Games");
    // Every event the game raises, each drawing over 0..100.
    ASSERT_EQ(h.AdEvents.size(), 10u);
    // The loop relies on the enum values 1 to 10 being the events that can be raised. With exactly
    // ten entries and ten types found, no type can be there twice.
    for (int t = 1; t <= 10; ++t) {
        const AdvertisementEvent* e = h.GetAdvertisementEventWithType(static_cast<AdvertisementEventType>(t));
        // The lookup answers null for an event the document lacks, so this has to end the test
        // before the pointer is used.
        ASSERT_NE(e, nullptr) << t;
        EXPECT_EQ(e->MaximumPercentage, 100) << e->RawName;
        // Ranges are laid end to end, so the end of the last one equals the sum of the shares. If
        // the shares added up to 90, both this value and MaximumPercentage would be 90.
        EXPECT_EQ(e->Advertisements.back().RandomRangeEnd, 100) << e->RawName;
    }
    EXPECT_EQ(h.GetAdvertisementEventWithType(AdvertisementEventType::GameplayStart)->SkipCount, 3);
    EXPECT_EQ(h.FailureStack.size(), 5u);
    // The identifiers land in the settings asset in their networks' forms.
    EXPECT_TRUE(std::regex_match(TULKSettings::getAD_UNIT_ID_ANDROID(), std::regex(".{11}[0-9]{16}/[0-9]{10}")));
    // regex_match must cover the whole string: 11 characters of any kind, 16 digits, a slash and
    // 10 digits, 38 characters in all. A stray blank at either end fails the test.
    EXPECT_TRUE(std::regex_match(TULKSettings::getAD_UNIT_ID_INTERSTETIAL_ANDROID(),
                                 std::regex(".{11}[0-9]{16}/[0-9]{10}")));
    EXPECT_TRUE(std::regex_match(TULKSettings::getFLURRY_API_ANDROID(), std::regex("[A-Z0-9]{20}")));
    // Here the length may vary, from five digits to eight, but no other character is allowed.
    EXPECT_TRUE(std::regex_match(TULKSettings::getTOVREL_ADS_ANDROID(), std::regex("[0-9]{5,8}")));
    EXPECT_EQ(TULKSettings::getVUNGLE_PLACEMENT_REFERENCE_ID_ANDROID(), "DEFAULT-4718203");
    EXPECT_FLOAT_EQ(TULKSettings::getAD_SHOW_DELAY(), 45.0f);
    EXPECT_EQ(AdInitializer::Icons.size(), 3u);
    EXPECT_FLOAT_EQ(AdInitializer::DelayPerIconAd, 8.0f);
    EXPECT_TRUE(AdInitializer::ShouldShowUpdateDialogue);
    EXPECT_TRUE(AdInitializer::ShouldShowInformationDialogue);
    EXPECT_TRUE(AdInitializer::ShouldShowPrivacyDialogue);
    EXPECT_EQ(a.app.log().Errors(), 0);
}

// Uses the text compiled into the handler, which carries events but no identifiers, icons,
// dialogues or failure order. What it leaves out must keep its earlier or default value.
TEST(AdSettingsDocument, TheBuiltInDocumentHasFourEventsAndNothingElse) {
    AdsApp a;
    // Taken before the document is applied, so that the comparison near the end shows the
    // identifier was left alone rather than set to some expected text.
    const std::string before = TULKSettings::getAD_UNIT_ID_ANDROID();
    AdvertisementHandler h;
    const std::string& text = AdvertisementHandler::GetFileXMLData();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // rfind with position 0 can match only at the very start, so this is a prefix test: nothing
    // may stand before the root element.
    EXPECT_EQ(text.rfind("<Plindrot_SERVER>", 0), 0u);
    ASSERT_TRUE(AdsApp::Apply(h, text));
    ASSERT_EQ(h.AdEvents.size(), 4u);
    const AdvertisementEvent& complete = h.AdEvents[0];
    EXPECT_EQ(complete.DefinedName, AdvertisementEventType::GameComplete);
    ASSERT_EQ(complete.Advertisements.size(), 2u);
    EXPECT_EQ(complete.Advertisements[0].Type, AdvertisementType::TovrelAd);
    EXPECT_EQ(complete.Advertisements[0].RandomRangeEnd, 50);
    // The second network starts where the first one ends. With a first share of 50 the ranges are
    // 0 to 50 and 50 onwards.
    EXPECT_EQ(complete.Advertisements[1].RandomRangeStart, 50);
    EXPECT_EQ(h.AdEvents[2].Advertisements[0].Type, AdvertisementType::Chartboost);
    EXPECT_EQ(h.AdEvents[2].MaximumPercentage, 100);
    // The order a handler has without any FailureStack element in the document. The comparison
    // covers the sequence as well as the members.
    const std::vector<AdvertisementType> defaults = {AdvertisementType::Vungle, AdvertisementType::TovrelAd,
                                                     AdvertisementType::AppLovin, AdvertisementType::AdColony,
                                                     AdvertisementType::Admob};
    EXPECT_EQ(h.FailureStack, defaults);
    EXPECT_TRUE(a.app.log().Contains("Using Hard Coded Ads 0"));
    EXPECT_EQ(TULKSettings::getAD_UNIT_ID_ANDROID(), before);
    EXPECT_TRUE(AdInitializer::Icons.empty());
    EXPECT_FALSE(AdInitializer::ShouldShowUpdateDialogue);
}

// Shows what is tolerated inside an event: an unknown event or network name and a bad skip count.
// A bad percentage is not, and stops the document, as the table of stop rules further down shows.
TEST(AdSettingsDocument, EventsKeepRawNamesAndForgiveOnlyTheSkipCount) {
    AdsApp a;
    AdvertisementHandler h;
    // The first event has shares 30 and 70, giving ranges 0 to 30 and 30 to 100 and a total of
    // 100. Its skip count has blanks around the digit and still reads as 2.
    const std::string doc = Doc(Event("gameFAIL", "<SkipCount> 2 </SkipCount>" + Network("TovrelAds", "30") +
                                                      Network("ADCOLONY", "70")) +
                                Event("Bonus", Network("Vungle", "0")) +
                                Event("GamePause", "<SkipCount>two</SkipCount>" + Network("Admob", "100")));
    ASSERT_TRUE(AdsApp::Apply(h, doc)) << h.LastStop().reason;
    ASSERT_EQ(h.AdEvents.size(), 3u);
    const AdvertisementEvent& fail = h.AdEvents[0];
    EXPECT_EQ(fail.RawName, "gameFAIL");
    EXPECT_EQ(fail.DefinedName, AdvertisementEventType::GameFail);
    EXPECT_EQ(fail.SkipCount, 2);
    EXPECT_EQ(fail.Advertisements[0].RawType, "TovrelAds");
    // The raw name keeps what the document said while the type shows the fallback, so the two can
    // disagree.
    EXPECT_EQ(fail.Advertisements[0].Type, AdvertisementType::Admob);
    EXPECT_EQ(fail.Advertisements[1].Type, AdvertisementType::AdColony);
    EXPECT_EQ(fail.Advertisements[1].RandomRangeStart, 30);
    EXPECT_EQ(fail.MaximumPercentage, 100);
    // An unknown event name is kept, as Default; a zero share has an empty range.
    EXPECT_EQ(h.AdEvents[1].DefinedName, AdvertisementEventType::Default);
    // Bonus has no SkipCount element at all, which gives 0 without stopping the document.
    EXPECT_EQ(h.AdEvents[1].SkipCount, 0);
    EXPECT_EQ(h.AdEvents[1].MaximumPercentage, 0);
    // A skip count that is no number also becomes 0. The event is kept and the log names both the
    // bad text and the event.
    EXPECT_EQ(h.AdEvents[2].SkipCount, 0);
    EXPECT_TRUE(a.app.log().Contains("SkipCount 'two' of event 'GamePause' is not a whole number"));
    EXPECT_TRUE(a.app.log().Contains("I Am Event Of Name gameFAIL Skip Count 2"));
    EXPECT_TRUE(a.app.log().Contains("I Am Event Of Name GamePause Skip Count 0"));
    // One line for each network: two in gameFAIL, one in Bonus and one in GamePause. The next
    // count is 2 because Bonus has no skip count.
    EXPECT_EQ(a.app.log().Count("1AdvertisementType"), 4);
    EXPECT_EQ(a.app.log().Count("1SkipCount"), 2);
    // An event type that is not in the document yields null and not a Default entry, even though
    // Bonus was stored as Default. Callers have to check the result.
    EXPECT_EQ(h.GetAdvertisementEventWithType(AdvertisementEventType::GameStart), nullptr);
}

// The size of the failure order comes from the number of child elements, and its contents from the
// networks among them, so the two can differ.
TEST(AdSettingsDocument, FailureOrderHasASlotPerChildAndForeignChildrenLeaveNoneAtTheEnd) {
    AdsApp a;
    AdvertisementHandler h;
    // The three FailureStack elements hold 3, 1 and 0 children, which makes four slots. One child
    // is not a network, so only three slots get a name.
    const std::string doc = Doc(
        "<FailureStack><AdvertisementType Name=\"vungle\" /><Other /><AdvertisementType Name=\"Admob\" /></FailureStack>"
        "<Settings><FailureStack><AdvertisementType Name=\"TovrelAd\" /></FailureStack></Settings>"
        "<FailureStack />");
    ASSERT_TRUE(AdsApp::Apply(h, doc)) << h.LastStop().reason;
    // Networks fill the slots from the front in document order, across both elements. The slot
    // counted for Other is not left as a gap in second place but ends up last, as NONE. The
    // default order of five is replaced, not extended.
    const std::vector<AdvertisementType> expected = {AdvertisementType::Vungle, AdvertisementType::Admob,
                                                     AdvertisementType::TovrelAd, AdvertisementType::NONE};
    EXPECT_EQ(h.FailureStack, expected);
    EXPECT_TRUE(a.app.log().Contains("Reading Failure Stack From Online File"));
    // Three elements were read, yet the resulting order is reported once, because they build one
    // list together.
    EXPECT_EQ(a.app.log().Count("Failure Stack Will Be"), 1);
    EXPECT_EQ(a.app.log().Count("NONE"), 1);
}

// An identifier that is missing from the document must not be blanked in the settings, since the
// value already there stays in use.
TEST(AdSettingsDocument, IdentifiersChangeTheAssetOnlyWhereTheDocumentGivesThem) {
    AdsApp a;
    // Both old values are needed later: the document gives AdColony an app ID but no zone, and
    // gives the Flurry key only under a network name in the wrong letter case.
    const std::string zoneBefore = TULKSettings::getADCOLONY_APP_ZONE_ID_ANDROID();
    const std::string flurryBefore = TULKSettings::getFLURRY_API_ANDROID();
    AdvertisementHandler h;
    // The identifiers are spread over two AdvertisementIDs elements, so the test also shows that
    // reading does not end with the first one.
    const std::string doc = Doc(
        "<AdShowDelay Value=\"12.5\" />"
        "<AdvertisementIDs>"
        "<AdvertisementID Name=\"Admob\"><AdvertisementIDName Name=\"AdmobAdUnitBannerID\"><Value>banner-1</Value>"
        "</AdvertisementIDName><AdvertisementIDName Name=\"AdmobAppID\"><Value>unused</Value></AdvertisementIDName>"
        "</AdvertisementID>"
        "<AdvertisementID Name=\"AdColony\"><AdvertisementIDName Name=\"AdColonyAppID\"><Value>app-1</Value>"
        "</AdvertisementIDName></AdvertisementID>"
        // Network names of identifiers are compared exactly.
        "<AdvertisementID Name=\"flurry\"><AdvertisementIDName Name=\"FlurryAPI\"><Value>ignored</Value>"
        "</AdvertisementIDName></AdvertisementID>"
        "</AdvertisementIDs>"
        "<AdvertisementIDs><AdvertisementID Name=\"Vungle\">"
        "<AdvertisementIDName Name=\"VungleAppIDs\"><Value>v-app</Value></AdvertisementIDName>"
        "<AdvertisementIDName Name=\"VunglePlacementReferenceID\"><Value>v-place</Value></AdvertisementIDName>"
        "</AdvertisementID></AdvertisementIDs>");
    ASSERT_TRUE(AdsApp::Apply(h, doc)) << h.LastStop().reason;
    EXPECT_EQ(TULKSettings::getAD_UNIT_ID_ANDROID(), "banner-1");
    EXPECT_EQ(TULKSettings::getADCOLONY_APP_ID_ANDROID(), "app-1");
    EXPECT_EQ(TULKSettings::getVUNGLE_APP_ID_ANDROID(), "v-app");
    EXPECT_EQ(TULKSettings::getVUNGLE_PLACEMENT_REFERENCE_ID_ANDROID(), "v-place");
    EXPECT_EQ(TULKSettings::getADCOLONY_APP_ZONE_ID_ANDROID(), zoneBefore);
    // The block named 'flurry' is passed over without stopping the document. Event names and the
    // networks of an event or failure order ignore letter case, but this name does not.
    EXPECT_EQ(TULKSettings::getFLURRY_API_ANDROID(), flurryBefore);
    EXPECT_FLOAT_EQ(TULKSettings::getAD_SHOW_DELAY(), 12.5f);
    EXPECT_TRUE(a.app.log().Contains("Setting Vungle App ID VungleAppIDs|v-app|"));
    EXPECT_TRUE(a.app.log().Contains("Setting Vungle App ID VunglePlacementReferenceID |v-place|"));
    // Holds values from both AdvertisementIDs elements on one line, so it can be written only
    // after the last of them has been read.
    EXPECT_TRUE(a.app.log().Contains(" | banner-1 |  | app-1 |  | v-app | v-place | "));
}

// Applies two documents to one handler. The first fills icons and dialogues, and the second, which
// lacks nearly all of them, shows what survives.
TEST(AdSettingsDocument, IconsAndDialogsReplaceThePreviousOnlyWhenPresent) {
    AdsApp a;
    AdvertisementHandler h;
    // Repeated sections follow different rules: the first AdvertisementIcons wins, so the delay is
    // 5 and not 99, while the last InformationDialogue wins, so the heading is H2. The icon
    // entries are called A and B because their element names do not matter.
    const std::string first = Doc(
        "<AdvertisementIcons><DelayPerAd Value=\"5\" /><Icons>"
        "<A><Icon Value=\"http://127.0.0.1/1.png\" /><PlayStoreURL Value=\"https://store/1\" /></A>"
        "<B><Icon Value=\"http://127.0.0.1/2.png\" /></B></Icons></AdvertisementIcons>"
        "<AdvertisementIcons><DelayPerAd Value=\"99\" /></AdvertisementIcons>"
        "<UpdateVersionDialogue><LiveVersion Value=\"1.3\" /><SkipCount>2</SkipCount><Text>Update!</Text>"
        "</UpdateVersionDialogue>"
        "<InformationDialogue><Text>old</Text><Heading>H1</Heading><InformationVersion>1</InformationVersion>"
        "</InformationDialogue>"
        "<InformationDialogue><Text>new</Text><Heading>H2</Heading><InformationVersion>1.1</InformationVersion>"
        "</InformationDialogue>"
        "<PrivacyDialogue><Text>We care.</Text><PrivacyURL>https://example.org/p</PrivacyURL></PrivacyDialogue>");
    ASSERT_TRUE(AdsApp::Apply(h, first)) << h.LastStop().reason;
    ASSERT_EQ(AdInitializer::Icons.size(), 2u);
    EXPECT_EQ(AdInitializer::Icons[0].PlayStoreURL, "https://store/1");
    EXPECT_EQ(AdInitializer::Icons[1].IconURL, "http://127.0.0.1/2.png");
    // An icon without a store link is still listed, with an empty link, so code that opens the
    // link has to expect that.
    EXPECT_EQ(AdInitializer::Icons[1].PlayStoreURL, "");
    EXPECT_FLOAT_EQ(AdInitializer::DelayPerIconAd, 5.0f);  // only the first AdvertisementIcons counts
    EXPECT_TRUE(a.app.log().Contains("Delay 5"));
    EXPECT_TRUE(a.app.log().Contains("Icon http://127.0.0.1/1.png"));
    EXPECT_TRUE(AdInitializer::ShouldShowUpdateDialogue);
    EXPECT_EQ(AdInitializer::UpdateDialogueSkipCount, 2);
    // The version is held as a float, so it is compared with a tolerance. It also means that only
    // text that reads as one number fits; '1.2.3' stops the document in the stop rules below.
    EXPECT_FLOAT_EQ(AdInitializer::UpdateDialogueVersion, 1.3f);
    EXPECT_EQ(AdInitializer::UpdateDialogueText, "Update!");
    EXPECT_TRUE(a.app.log().Contains("Update Dialue Values Are True | 1.3 | 2 | Update!"));
    EXPECT_EQ(AdInitializer::InformationDialogueHeading, "H2");
    EXPECT_EQ(AdInitializer::InformationDialogueText, "new");
    EXPECT_FLOAT_EQ(AdInitializer::InformationDialogueVersion, 1.1f);
    EXPECT_EQ(AdInitializer::PrivacyDialogueURL, "https://example.org/p");

    // A document without them leaves icons and dialogs as they were; an update dialogue without a
    // live version asks for nothing, and its skip count need not be a number then.
    AdInitializer::ShouldShowUpdateDialogue = false;
    // The skip count here is no number. That would stop the document if a live version stood
    // beside it, but without one the count is never converted.
    const std::string second =
        Doc("<UpdateVersionDialogue><SkipCount>soon</SkipCount><Text>x</Text></UpdateVersionDialogue>");
    ASSERT_TRUE(AdsApp::Apply(h, second)) << h.LastStop().reason;
    // The flag was cleared by hand after the first document had set it. Still being false shows
    // that the second document did not ask for the dialogue.
    EXPECT_FALSE(AdInitializer::ShouldShowUpdateDialogue);
    // The line shows the raw text 'soon' and a question mark in place of the missing version, so
    // an ignored dialogue can still be seen in the log.
    EXPECT_TRUE(a.app.log().Contains("Update Dialue Values Are False | ? | soon | x"));
    EXPECT_EQ(AdInitializer::Icons.size(), 2u);
    EXPECT_TRUE(AdInitializer::ShouldShowPrivacyDialogue);
    EXPECT_EQ(AdInitializer::InformationDialogueHeading, "H2");
}

// XML may split one text into several nodes. A reader that took only the first node would get 1
// instead of 123 here, without any error.
TEST(AdSettingsDocument, TextInSeveralPiecesReadsAsOneAndSectionsCountWhereverTheyStand) {
    AdsApp a;
    AdvertisementHandler h;
    // Text around a comment, CDATA or a child element is one text; an event inside another
    // event's network is an event of its own, after it.
    const std::string doc = Doc(
        Event("GameFail", "<AdvertisementType Name=\"Admob\"><Percentage>1<!-- x -->2<![CDATA[3]]></Percentage>" +
                              Event("gameSTART", Network("Vungle", "<b>4</b>0")) + "</AdvertisementType>") +
        "<AdvertisementIDs><AdvertisementID Name=\"Vungle\"><AdvertisementIDName Name=\"VungleAppIDs\">"
        "<Value>v-<!-- -->app</Value></AdvertisementIDName></AdvertisementID></AdvertisementIDs>"
        "<PrivacyDialogue><Text>We <b>care</b>.</Text><PrivacyURL><![CDATA[https://example.org/p]]></PrivacyURL>"
        "</PrivacyDialogue>");
    ASSERT_TRUE(AdsApp::Apply(h, doc)) << h.LastStop().reason;
    ASSERT_EQ(h.AdEvents.size(), 2u);
    ASSERT_EQ(h.AdEvents[0].Advertisements.size(), 1u);
    // Joined from the plain 1, the 2 after the comment and the 3 in CDATA. The result is above 100
    // and is accepted, so a single share is not capped.
    EXPECT_EQ(h.AdEvents[0].Advertisements[0].Percentage, 123);
    // The inner event becomes a second entry, placed after the event that surrounds it. Its Vungle
    // network belongs to it alone, which is why the outer event still has just one.
    EXPECT_EQ(h.AdEvents[1].DefinedName, AdvertisementEventType::GameStart);
    ASSERT_EQ(h.AdEvents[1].Advertisements.size(), 1u);
    // The 4 sits in a child element and the 0 follows it as plain text; both belong to the
    // percentage and give 40.
    EXPECT_EQ(h.AdEvents[1].Advertisements[0].Percentage, 40);
    EXPECT_EQ(TULKSettings::getVUNGLE_APP_ID_ANDROID(), "v-app");
    EXPECT_EQ(AdInitializer::PrivacyDialogueText, "We care.");
    EXPECT_EQ(AdInitializer::PrivacyDialogueURL, "https://example.org/p");
}

// Runs each faulty section through two paths: Apply, to see how much was applied, and
// ReadFileFromXMLData, to see that the document is not stored.
TEST(AdSettingsDocument, EachStopRuleEndsApplicationWhereItIsAndKeepsWhatCameBefore) {
    struct Case {
        const char* what;
        std::string body;  // follows a brand name and one good event
        size_t events;  // after the stop: 7 from the earlier document, or the good event alone
        const char* reason;
    };
    // The reason is only searched for as a part of the message. The event counts show the order of
    // work: icons are read before the event list is replaced, so their faults leave the 7 old
    // entries although the good event stands earlier in the text. In the other rows the list has
    // been replaced, and an event that fails is dropped whole, leaving the good one.
    const Case cases[] = {
        {"event without Name", "<Advertisement><SkipCount>1</SkipCount></Advertisement>", 1, "has no Name"},
        {"network without Name", Event("GameFail", "<AdvertisementType><Percentage>5</Percentage></AdvertisementType>"),
         1, "has no Name"},
        {"network without Percentage", Event("GameFail", "<AdvertisementType Name=\"Admob\" />"), 1,
         "has no Percentage"},
        {"percentage not a number", Event("GameFail", Network("Admob", "half")), 1, "'half'"},
        {"comment in an event", Event("GameFail", "<!-- note -->" + Network("Admob", "5")), 1, "a comment"},
        {"text in an event", Event("GameFail", "stray" + Network("Admob", "5")), 1, "text 'stray'"},
        {"comment in the failure order", "<FailureStack><!-- x --><AdvertisementType Name=\"Admob\"/></FailureStack>",
         1, "a comment inside 'FailureStack'"},
        {"failure entry without Name", "<FailureStack><AdvertisementType /></FailureStack>", 1, "has no Name"},
        {"comment in an identifier block",
         "<AdvertisementIDs><AdvertisementID Name=\"Admob\"><!-- x --></AdvertisementID></AdvertisementIDs>", 1,
         "a comment inside 'AdvertisementID'"},
        {"identifier without Name",
         "<AdvertisementIDs><AdvertisementID Name=\"Admob\"><AdvertisementIDName><Value>1</Value>"
         "</AdvertisementIDName></AdvertisementID></AdvertisementIDs>",
         1, "has no Name"},
        {"identifier without Value",
         "<AdvertisementIDs><AdvertisementID Name=\"Admob\"><AdvertisementIDName Name=\"AdmobAppID\" />"
         "</AdvertisementID></AdvertisementIDs>",
         1, "has no Value"},
        {"ad delay not a number", "<AdShowDelay Value=\"soon\" />", 1, "AdShowDelay 'soon'"},
        {"icon delay without Value", "<AdvertisementIcons><DelayPerAd /></AdvertisementIcons>", 7,
         "'DelayPerAd' has no Value"},
        {"icon delay not a number", "<AdvertisementIcons><DelayPerAd Value=\"x\" /></AdvertisementIcons>", 7,
         "DelayPerAd 'x'"},
        {"text in the icon list", "<AdvertisementIcons><Icons>icons</Icons></AdvertisementIcons>", 7,
         "text 'icons' inside 'Icons'"},
        {"update without SkipCount", "<UpdateVersionDialogue><Text>t</Text></UpdateVersionDialogue>", 1,
         "has no SkipCount"},
        {"update without Text", "<UpdateVersionDialogue><SkipCount>1</SkipCount></UpdateVersionDialogue>", 1,
         "has no Text"},
        {"live version not a number",
         "<UpdateVersionDialogue><LiveVersion Value=\"1.2.3\" /><SkipCount>1</SkipCount><Text>t</Text>"
         "</UpdateVersionDialogue>",
         1, "LiveVersion '1.2.3'"},
        {"update skip count not a number",
         "<UpdateVersionDialogue><LiveVersion Value=\"2\" /><SkipCount>x</SkipCount><Text>t</Text>"
         "</UpdateVersionDialogue>",
         1, "SkipCount 'x'"},
        {"information without Heading",
         "<InformationDialogue><Text>t</Text><InformationVersion>1</InformationVersion></InformationDialogue>", 1,
         "has no Heading"},
        {"information version not a number",
         "<InformationDialogue><Text>t</Text><Heading>h</Heading><InformationVersion>v1</InformationVersion>"
         "</InformationDialogue>",
         1, "InformationVersion 'v1'"},
        {"privacy without link", "<PrivacyDialogue><Text>t</Text></PrivacyDialogue>", 1, "has no PrivacyURL"},
    };
    // A new app and handler for each row keep the stop, the events and the log of one fault from
    // showing up in the next.
    for (const Case& c : cases) {
        AdsApp a;
        AdvertisementHandler h;
        // Seven default entries can be told from the single event of the new document, so the size
        // alone shows whether the list was replaced.
        h.AdEvents.resize(7);  // what an earlier document left
        const std::string doc =
            Doc("<ApplicationBrandName Value=\"Stays\" />" + Event("GameStart", Network("Admob", "100")) + c.body);
        EXPECT_FALSE(AdsApp::Apply(h, doc)) << c.what;
        EXPECT_TRUE(h.LastStop().stopped) << c.what;
        EXPECT_NE(h.LastStop().reason.find(c.reason), std::string::npos) << c.what << ": " << h.LastStop().reason;
        // The brand name is applied before any section that can stop in this table, including the
        // icons, so it is set in each row.
        EXPECT_EQ(h.ApplicationBrandNameSTR, "Stays") << c.what;
        // Must end the test on a wrong size, because the next check reads the first entry.
        ASSERT_EQ(h.AdEvents.size(), c.events) << c.what;
        if (c.events == 1) {
            EXPECT_EQ(h.AdEvents[0].DefinedName, AdvertisementEventType::GameStart) << c.what;
        }
        EXPECT_EQ(a.app.log().Count("Failure Stack Will Be"), 0) << c.what;

        // Through the path a server document takes, the local copy stays as it was.
        a.app.log().Clear();
        // The file gets known content first; otherwise a rewrite with the faulty document could
        // not be told from a file left alone.
        railsite::test::WriteText(a.LocalCopy(), "<last-good/>");
        // The same handler gets the same text a second time, now by the path that would also store
        // it. The stop must come before the store.
        EXPECT_FALSE(h.ReadFileFromXMLData(doc)) << c.what;
        EXPECT_EQ(railsite::test::ReadText(a.LocalCopy()), "<last-good/>") << c.what;
        EXPECT_FALSE(a.app.log().Contains("File write Start")) << c.what;
    }
}

// Separates text that is not well formed, which ParseDocument refuses as a whole, from a document
// that parses but stops while being applied.
TEST(AdSettingsDocument, NotXmlIsRejectedBeforeAnythingIsApplied) {
    // pugixml on its own accepts several top-level elements and a repeated attribute, so those
    // rows depend on checks that ParseDocument makes in addition to the parser's result.
    const char* texts[] = {"", "plain text", "<a><b></a>", "<a/><b/>", "<a/>trailing", "<a x='1' x='2'/>"};
    for (const char* text : texts) {
        // Both outputs are made anew for each text, so a stop left by the previous one cannot
        // satisfy the checks.
        pugi::xml_document document;
        AdsDocumentStop error;
        EXPECT_FALSE(AdvertisementHandler::ParseDocument(text, document, error)) << text;
        EXPECT_TRUE(error.stopped) << text;
        EXPECT_FALSE(error.reason.empty()) << text;
    }
}

// Finding no brand is a normal outcome and returns true with the old brand kept. Only a fault
// inside the Brands element returns false.
TEST(AdSettingsDocument, BrandsDocumentPicksTheLastMatchAndKeepsTheBrandWithoutOne) {
    AdsApp a;
    AdvertisementHandler h;
    // Known values are put in first, so that the searches without a match have something to leave
    // unchanged.
    AdInitializer::SelectedBrand.BrandName = "Configured";
    AdInitializer::SelectedBrand.FB_URL = "https://configured/fb";
    // Two entries match 'Railsite Games' exactly. The one in lower case between them must not
    // count, because brand names are compared with their letter case.
    const std::string doc =
        "<Root><Brands>"
        "<Brand Name=\"Railsite Games\"><FB_URL Value=\"https://first/fb\" /></Brand>"
        "<Brand Name=\"railsite games\"><FB_URL Value=\"https://wrong-case/fb\" /></Brand>"
        "<Brand Name=\"Railsite Games\"><MoreAppURL_Android Value=\"https://more\" /><FB_URL Value=\"https://last/fb\" />"
        "<AppLovinAppID Value=\"lovin\" /></Brand>"
        "</Brands><Brands><Brand Name=\"Other\" /></Brands></Root>";
    pugi::xml_document document;
    AdsDocumentStop error;
    ASSERT_TRUE(AdvertisementHandler::ParseDocument(doc, document, error));

    ASSERT_TRUE(h.LoadBrandSettingsFromXMLDocument(document, "Nobody"));
    EXPECT_EQ(AdInitializer::SelectedBrand.BrandName, "Configured");
    EXPECT_EQ(AdInitializer::SelectedBrand.FB_URL, "https://configured/fb");
    EXPECT_FALSE(a.app.log().Contains("Found Brand"));
    // Only the first Brands element is read.
    ASSERT_TRUE(h.LoadBrandSettingsFromXMLDocument(document, "Other"));
    EXPECT_EQ(AdInitializer::SelectedBrand.BrandName, "Configured");

    ASSERT_TRUE(h.LoadBrandSettingsFromXMLDocument(document, "Railsite Games"));
    // Both exact matches are applied in turn, so the line appears twice and the values of the
    // later entry remain.
    EXPECT_EQ(a.app.log().Count("Found Brand"), 2);
    EXPECT_EQ(AdInitializer::SelectedBrand.BrandName, "Railsite Games");
    EXPECT_EQ(AdInitializer::SelectedBrand.FB_URL, "https://last/fb");
    EXPECT_EQ(AdInitializer::SelectedBrand.MoreAppURL_Android, "https://more");
    EXPECT_EQ(AdInitializer::SelectedBrand.Twitter_URL, "");
    // The chosen brand goes into the settings as well as into SelectedBrand, so both have to be
    // kept in step.
    EXPECT_EQ(TULKSettings::getBrand().AppLovinAppID, "lovin");
    EXPECT_TRUE(a.app.log().Contains("Brand Settings From Server | Railsite Games | https://more |  | https://last/fb"
                                     " |  |  | lovin"));

    // Brands is the root itself here, while above it stood below Root; it is found in both
    // positions.
    ASSERT_TRUE(AdvertisementHandler::ParseDocument("<Brands><!-- x --><Brand Name=\"A\"/></Brands>", document, error));
    // The comment comes before the brand that would match, and reading stops at it. False together
    // with LastStop tells this apart from a brand that is merely absent.
    EXPECT_FALSE(h.LoadBrandSettingsFromXMLDocument(document, "A"));
    EXPECT_NE(h.LastStop().reason.find("a comment inside 'Brands'"), std::string::npos);
}
