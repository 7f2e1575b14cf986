#pragma once
// The named input and window operations, written once over the installed PlatformBackend.

#include "platform/clipboard.h"
#include "platform/ding.h"
#include "platform/dpi_awareness.h"
#include "platform/elevation_check.h"
#include "platform/foreground_window.h"
#include "platform/input.h"
#include "platform/platform_backend.h"
