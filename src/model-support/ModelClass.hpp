#pragma once

// What the declaration of one of the library's model classes is written with.

#include "metamodel/MetaPackageQv_data_source_cache.hpp"
#include "model-support/ElementOf.hpp"

namespace qv::data {

using rk::zero::Attribute;
using rk::zero::BuilderFields;
using rk::zero::ChildBuilder;
using rk::zero::Containment;
using rk::zero::Containments;
using rk::zero::ElementOf;
using rk::zero::HandleOf;
using rk::zero::PropertyList;
using rk::zero::Reference;
using rk::zero::References;
using rk::zero::Values;

}  // namespace qv::data
