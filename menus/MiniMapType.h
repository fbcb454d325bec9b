#pragma once
// The look of one story node of the mini-map.
enum class MiniMapType { Passed = 0, Current = 1, Next = 2 };
