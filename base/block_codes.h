// The stage-map cell codes that are blocks: they stop movers and each is
// drawn with its own picture.
#pragma once

constexpr int kFirstBlockCode = 1;
constexpr int kLastBlockCode = 19;

inline bool IsBlockCode(int code) { return code >= kFirstBlockCode && code <= kLastBlockCode; }
