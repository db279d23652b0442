#pragma once

namespace orvel {

// Registers the main menu's "&Uusi tarjous": the offer editor over an offer
// of its own, in window slot 94. Called once at start-up.
void RegisterOfferEditorWindow();

} // namespace orvel
