#pragma once

// Start-up reading of the settings: the user's date order and separator, the language (first run:
// the language dialog) and the port (first run: the interface dialog).
void LeseEinstellungen();
