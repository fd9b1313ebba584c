#pragma once
// The no-video dialog: its OK button removes the whole dialog.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

class NoVideoAlertDialogManager : public engine::Component {
 public:
  /// The dialog's text element; its text comes from the scene data.
  engine::Handle<engine::Object> description;

  /// Destroys the topmost object of the dialog's hierarchy (at the end of the frame).
  void okButtonClicked();
};

}  // namespace game
