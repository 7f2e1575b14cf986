#pragma once
// The named input and window operations, written once over the installed PlatformBackend.

#include "app/platform/clipboard.h"
#include "app/platform/ding.h"
#include "app/platform/dpi_awareness.h"
#include "app/platform/elevation_check.h"
#include "app/platform/foreground_window.h"
#include "app/platform/input.h"
#include "app/platform/platform_backend.h"
