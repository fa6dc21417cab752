/*
 * Adds the replay types to the registry under the names data files use. Renaming a class must
 * leave its string alone, or existing data no longer finds it.
 */
#include "replay/register.h"
#include "platform/describe.h"
#include "replay/CrashReplay.h"
#include "replay/PracticeMode.h"
#include "replay/ReplayViewer.h"
#include "replay/RunGhost.h"
#include "replay/RunRecorder.h"
#include "replay/ShowMeHow.h"

namespace brio {

void registerReplayTypes(Registry& r) {
  r.add<PracticeMode>("PracticeMode");
  r.add<CrashReplay>("CrashReplay");
  r.add<ShowMeHow>("ShowMeHow");
  r.add<RunRecorder>("RunRecorder");
  r.add<RunGhost>("RunGhost");
  r.add<ReplayViewer>("ReplayViewer");
}

}  // namespace brio
