/*
 * Gives derived behaviours lazily cached components and thin wrappers that turn requests into bus
 * events. The wrappers pass any data as the sender and leave the work to whoever subscribes; scene
 * loads go straight to the world instead. While active, the object also listens for button
 * releases.
 */
#include "core/Brio.h"

#include "core/BrioButton.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace brio {

Transform& Brio::thisTrans() {
  if (!thisTrans_P) thisTrans_P = Ref<Transform>(&transform());
  return *thisTrans_P;
}

RigidBody* Brio::rigidBody() {
  // A missing body leaves the cache empty, so the lookup is repeated on each call until one is
  // found.
  if (!rigidBody_P) rigidBody_P = Ref<RigidBody>(object().get<RigidBody>());
  return rigidBody_P.get();
}

// The member pointer dispatches virtually, so a derived OnButtonClick is reached. A derived
// onActivate has to call this one to keep the subscription.
void Brio::onActivate() { BrioButton::buttonUp.subscribe(this, &Brio::OnButtonClick); }

void Brio::onDeactivate() { BrioButton::buttonUp.unsubscribe(this, &Brio::OnButtonClick); }

void Brio::OnButtonClick(const Sender&, const EventArgs&) {}

void Brio::PlayerSingleShotSound(std::string clipName) { BrioEvents::PlaySingleShotSound.raise(Sender(clipName), {}); }

void Brio::PlayLoopSpound(std::string clipName) { BrioEvents::PlayLoopSound.raise(Sender(clipName), {}); }

void Brio::StopLoopSpound(std::string clipName) { BrioEvents::StopLoopSound.raise(Sender(clipName), {}); }

bool Brio::CheckAd() {
  if (BrioEvents::CheckIfVideoAvailable.hasSubscribers()) {
    // Cleared first so that an earlier yes cannot survive. The subscriber receives this component
    // as sender and has to set the flag before raise returns; without subscribers the last stored
    // value is returned.
    isVideoADDAvailable = false;
    BrioEvents::CheckIfVideoAvailable.raise(Sender(Ref<Component>(this)), {});
  }
  return isVideoADDAvailable;
}

void Brio::showADD() { BrioEvents::showAdd.raise(Sender(object().name()), {}); }

void Brio::ShowVideoReWard() { BrioEvents::showVideo.raise(Sender(object().name()), {}); }

void Brio::LoadScene(const std::string& sceneName) { world().scenes().loadAsync(sceneName); }

void Brio::LoadScene(int sceneNumber) { world().scenes().loadAsync(sceneNumber); }

void Brio::SubmitScoreToLeaderBoard(int32_t score) { BrioEvents::silentScoreSubmit.raise(Sender(score), {}); }

void Brio::ShowLeaderBoard() { BrioEvents::displayLeaderBoard.raise(Sender(), {}); }

void Brio::describe(Describe<Brio>& d) {
  d.method("PlayerSingleShotSound", &Brio::PlayerSingleShotSound)
      .method("PlayLoopSpound", &Brio::PlayLoopSpound)
      .method("StopLoopSpound", &Brio::StopLoopSpound)
      .method("showADD", &Brio::showADD)
      .method("ShowVideoReWard", &Brio::ShowVideoReWard)
      .method("SubmitScoreToLeaderBoard", &Brio::SubmitScoreToLeaderBoard)
      .method("ShowLeaderBoard", &Brio::ShowLeaderBoard);
}

}  // namespace brio
