/*
 * Compares the manager's language with the applied one on each update and swaps the sprite when
 * they differ.
 */
#include "publisher/LocalizationImage.h"

#include "platform/GameObject.h"
#include "platform/ui/UiImage.h"
#include "publisher/LocalizationManager.h"

namespace velorun {

void LocalizationImage::start() {
    apply();
}

void LocalizationImage::update() {
    if (key != LocalizationManager::GetInstance(engine()).language) apply();
}

void LocalizationImage::apply() {
    // Stored before the widget check, so an object without an image does not reapply on every
    // update.
    key = LocalizationManager::GetInstance(engine()).language;
    UiImage* image = gameObject().getComponent<UiImage>();
    if (!image) return;
    if (key == LocalizationManager::chinese) image->setSprite(zh);
    if (key == LocalizationManager::english) image->setSprite(en);
}

}  // namespace velorun
