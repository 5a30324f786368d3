// The end-to-end tests live in tests/e2e/; this file only keeps the target buildable
// while that folder is empty.
