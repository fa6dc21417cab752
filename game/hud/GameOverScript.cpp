/*
 * Tells the buttons apart by the text they send: a replay loads the active scene again, so no
 * level name is kept here, and other texts do nothing.
 */
#include "hud/GameOverScript.h"

#include "audio/LoopSounds.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace brio {

void GameOverScript::onActivate() {
  Brio::onActivate();
  StopLoopSpound(LoopSounds::EngineSound);
}

void GameOverScript::OnButtonClick(const Sender& obj, const EventArgs&) {
  const std::string name = obj.toText();
  if (name == "PlayAgain") {
    LoadScene(world().scenes().activeName());
  } else if (name == "MainMenu") {
    LoadScene(std::string("MainMenu"));
  }
}

}  // namespace brio
