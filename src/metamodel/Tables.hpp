#pragma once

#include "metamodel/MetaPackageQv_data_source_cache.hpp"
#include "metamodel/PackageTable.hpp"

/// The tables of the packages that have content, over the members of `m`. Making one changes nothing.
namespace qv::data::metamodel {

PackageTable srccacheTable(Meta& m);
PackageTable cachemgrTable(Meta& m);
PackageTable evictionTable(Meta& m);
PackageTable srcrefTable(Meta& m);

}  // namespace qv::data::metamodel
