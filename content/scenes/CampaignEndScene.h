// The scene after the campaign's last level: "Campaign Complete", a line on what comes next, and
// a "Main Menu" button back to the menu.
#pragma once

namespace content {

void BuildCampaignEndScene();

}  // namespace content
