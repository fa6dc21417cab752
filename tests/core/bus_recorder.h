#pragma once
// Records every raise of one bus event as the sender's text, while it lives.
#include <string>
#include <vector>

#include "core/BrioEvents.h"

namespace brio::test {

class BusRecorder {
 public:
  explicit BusRecorder(BrioEvent& event) : event_(event) { event_.subscribe(this, &BusRecorder::heard); }
  ~BusRecorder() { event_.unsubscribe(this, &BusRecorder::heard); }
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;

  std::vector<std::string> heardTexts;
  std::vector<Sender> senders;

 private:
  void heard(const Sender& sender, const EventArgs&) {
    heardTexts.push_back(sender.toText());
    senders.push_back(sender);
  }
  BrioEvent& event_;
};

}  // namespace brio::test
