// Placeholder until the exported functions land.
extern "C" __attribute__((visibility("default"))) short GetVersionNumber() { return 0x0214; }
