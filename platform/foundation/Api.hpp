#pragma once

/// Marks what a shared library of this project exports. Everything else is hidden.
#define QV_API __attribute__((visibility("default")))
