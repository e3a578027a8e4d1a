#pragma once

// Qt's own texts (file and print dialogs, standard buttons) in the language the program speaks:
// German and Czech load Qt's catalogue of that language, English needs none. Called once the
// language is known; a later call replaces the catalogue. False when the catalogue was not found
// (the dialogs then stay English).
bool QtUebersetzungLaden();
