// Keeps the library non-empty until the catalogue lands.
