#pragma once

// Registers the pictures of resources/resources.qrc. They live in a static library, whose registration the
// linker would otherwise drop; registering twice is harmless.
void initGuiResources();
