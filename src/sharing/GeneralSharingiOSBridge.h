#pragma once

namespace velorun {

// The place of an iOS share layer. The game has none: it shares through
// ShareService on every platform it ships on.
class GeneralSharingiOSBridge {};

}  // namespace velorun
