#pragma once

// Start-up state of the globe program, written once by main and read everywhere.

// The program runs as a portable installation: its per-user data lives in "LocalCache"
// beside the resources instead of the user's home folder.
extern bool GlobalStickVersion;
