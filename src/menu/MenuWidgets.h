#pragma once

#include "menu/GarageView.h"
#include "menu/KitView.h"
#include "menu/LevelMapView.h"
#include "menu/MenuLabels.h"
#include "menu/MenuScreens.h"
#include "menu/RecordsSettingsView.h"
#include "menu/TokenRewardsView.h"

namespace velorun {

// Everything the scene builder places for the menu, one part per view; each view reads its own.
struct MenuWidgets : MenuScreens::Widgets,
                     LevelMapView::Widgets,
                     GarageView::Widgets,
                     KitView::Widgets,
                     RecordsSettingsView::Widgets,
                     TokenRewardsView::Widgets,
                     MenuLabels::Widgets {};

}  // namespace velorun
