#pragma once
// ICanvasWithCursor: a canvas that tells its subscribers when it is shown (true) or hidden (false),
// so that whoever owns the pointer can follow it.
#include "engine/core/action.h"

class ICanvasWithCursor {
 public:
  virtual ~ICanvasWithCursor() = default;
  // Subscribe and unsubscribe through the returned action.
  virtual engine::Action<bool>& GetCanvasDisplayChange() = 0;
};
