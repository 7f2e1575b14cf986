#pragma once
// The community links of the sidebar and the help page. They come from the build; a link whose
// address is empty is not shown anywhere.

#include "common/community_links.h"
