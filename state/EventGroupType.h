#pragma once
// The two tracks of the season event: Candy is paid by the event tokens, Ads by rewarded adverts.
// The screens hand the value over with each reward, so the numbers never change.
enum class EventGroupType : int { Candy = 0, Ads = 1 };
