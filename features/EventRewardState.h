#pragma once
// The state of a season-event reward cell. Stored nowhere, but kept as numbered.
enum class EventRewardState : int { NotAvailable = 0, CanClaim = 1, Claimed = 2 };
