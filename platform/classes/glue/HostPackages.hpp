#pragma once

namespace rk::zero::vi {

/// Publishes the model framework ("rk.zero", "rk.zero.meta") and the adapter library ("qv.data.adapter").
void registerHostPackages();

}  // namespace rk::zero::vi
