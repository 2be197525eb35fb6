/*
 * The hide is queued and cancelled by name, so "off" must match in all three places.
 */
#include "menus/off_obj.h"

#include "engine/object.h"

namespace menus {

OffObj::OffObj() {
  expose("off", [this] { off(); });
}

void OffObj::off() {
  object().set_active(false);
}

void OffObj::on_enable() {
  invoke("off", time);
}

void OffObj::on_disable() {
  cancel_invoke("off");
}

}  // namespace menus
