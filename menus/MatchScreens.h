#pragma once
// The screens between the merge and the next visit to the hub, registered as templates under
// their identifiers: the opponent search, the boosters (both layouts), the win, boss-win, lose,
// pause, reward (both templates) and ranking popups, the developer versus intro and the dormant
// boss invitation. A template registered earlier under the same identifier stays (a test's own).
class MatchScreens {
public:
    static void RegisterPrefabs();
};
