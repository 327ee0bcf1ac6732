#include "platform/adapter/json/JsonAdapter.hpp"

#include <stdexcept>

#include "platform/adapter/json/Checksum.hpp"
#include "platform/adapter/json/DataFile.hpp"
#include "platform/adapter/json/LayoutCache.hpp"
#include "platform/adapter/json/MissingSection.hpp"
#include "platform/adapter/json/Reader.hpp"
#include "platform/adapter/json/VariableError.hpp"
#include "platform/adapter/json/Writer.hpp"
#include "platform/foundation/FileName.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Text.hpp"

namespace qv::data::adapter::json {
namespace {

std::filesystem::path pathOf(std::u16string const& file) {
  if (!fl::filesystem::is_usable(file)) throw std::runtime_error("It is not a file name.");
  return fl::i18n::to_string(file);
}

/// Says why a file cannot be read, has no sections, or lacks the one asked for. Never destroyed, since a client may
/// close its sources as the process exits.
foundation::log::basic_diagnostic_logger<char>& channel() {
  static auto* const channel = new foundation::log::basic_diagnostic_logger<char>("qvdataadapter::Json");
  return *channel;
}

template <class... Parts>
void record(Parts const&... parts) {
  channel().trace(parts...);
}

/// Runs a read or a write, and turns what goes wrong with the file into one of the two messages.
template <class OfVariable, class OfSection>
Transfer reporting(Source const& source, auto const& transfer) {
  try {
    return transfer();
  } catch (VariableError const& error) {
    return {OfVariable(source.file, source.section, error.name, error.what())};
  } catch (std::runtime_error const& error) {
    return {OfSection(source.file, source.section, error.what())};
  }
}

class JsonAdapter final : public Adapter {
 public:
  bool handles(std::u16string const& file) const override { return file.ends_with(u".json"); }

  std::vector<SectionAccess> sections(std::u16string const& file) override {
    auto const layout = currentLayout(file);
    bool const writable = layout->sectionCount() != 0 && DataFile::isWritable(pathOf(file));
    std::vector<SectionAccess> result;
    // A name given twice is one section, which a read refuses with a reason, not two that seem to compete.
    auto names = layout->sectionNames();
    result.reserve(names.size());
    for (auto& name : names) result.push_back({std::move(name), true, writable});
    return result;
  }

  std::vector<SectionAccess> sectionsNamed(std::u16string const& file, std::u16string const& section) override {
    if (!sectionIn(*currentLayout(file), {file, section})) return {};
    return {{section, true, DataFile::isWritable(pathOf(file))}};
  }

  std::u16string whyUnreadable(Source const& source) override {
    LayoutCache::Shared layout;
    try {
      layout = layouts_.layoutOf(source.file, pathOf(source.file));
    } catch (std::runtime_error const& error) {
      return u"The file cannot be read. " + fl::i18n::to_ustring(error.what());
    }
    if (!layout->fault().empty()) return u"The file has no sections. " + fl::i18n::to_ustring(layout->fault());
    if (layout->find(source.section)) return u"The file has changed since, and now has that section.";
    return u"The file " + fl::i18n::to_ustring(missingSection(*layout, source.section));
  }

  /// A file that cannot be parsed is described where its sections are asked for.
  AdapterError open(Source const& source) override {
    layouts_.use(source.file);
    try {
      if (auto const layout = layouts_.layoutOf(source.file, pathOf(source.file)); layout->fault().empty()) {
        sectionIn(*layout, source);
      }
    } catch (std::runtime_error const&) {
      // Nor one that cannot be read.
    }
    return {};
  }

  AdapterError close(Source const& source) override {
    layouts_.release(source.file);
    return {};
  }

  std::u16string checksum(Source const& source) override {
    auto const section = sectionIn(*currentLayout(source.file), source);
    return section ? textOf(section->checksum) : std::u16string();
  }

  Transfer read(Source const& source, inWorkSpace_tag& workspace) override {
    return reporting<messages::CannotReadVariable, messages::CannotRead>(source,
                                                                         [&] { return load(source, workspace); });
  }

  Transfer write(Source const& source, inWorkSpace_tag const& workspace, std::u16string const& expected) override {
    return reporting<messages::CannotWriteVariable, messages::CannotWrite>(source, [&] {
      // A program that ignores the lock may have edited only another section, which is no reason to refuse.
      for (int attempt = 0; attempt < 5; ++attempt) {
        if (auto transfer = trySave(source, workspace, expected)) return *transfer;
      }
      throw std::runtime_error("Another program keeps changing the file.");
    });
  }

  std::size_t spareCapacity() const override { return layouts_.capacity(); }
  void setSpareCapacity(std::size_t bytes) override { layouts_.setCapacity(bytes); }
  std::size_t spareBytes() const override { return layouts_.spareBytes(); }

 private:
  /// One without sections when the file cannot be read.
  LayoutCache::Shared currentLayout(std::u16string const& file) {
    try {
      return described(file, layouts_.layoutOf(file, pathOf(file)));
    } catch (std::runtime_error const& error) {
      record(fl::filesystem::quoted(file), " cannot be read. ", error.what());
      return std::make_shared<Layout>(error.what());
    }
  }

  static LayoutCache::Shared described(std::u16string const& file, LayoutCache::Shared layout) {
    if (!layout->fault().empty()) record(fl::filesystem::quoted(file), " has no sections. ", layout->fault());
    return layout;
  }

  /// Nothing when the file lacks it. Whatever asks for a section that the file lacks, be it a question, an open or a
  /// read, leaves the record that says which sections there are, or that the member of that name is no object, once for
  /// each version of the file and while the name is the last one asked for.
  static std::optional<Section> sectionIn(Layout& layout, Source const& source) {
    auto const section = layout.find(source.section);
    if (section || !layout.fault().empty() || !channel().enabled(foundation::log::traceLevel) ||
        !layout.noteMissing(source.section)) {
      return section;
    }
    record(fl::filesystem::quoted(source.file), " ", missingSection(layout, source.section));
    return std::nullopt;
  }

  Transfer load(Source const& source, inWorkSpace_tag& workspace) {
    auto const file = DataFile::open(pathOf(source.file));
    auto const layout = described(source.file, layouts_.layoutOf(source.file, file));
    if (!layout->fault().empty()) throw std::runtime_error(layout->fault());
    auto const section = sectionIn(*layout, source);
    if (!section) throw std::runtime_error("There is no such section.");
    if (section->isAmbiguous) throw std::runtime_error("The name of the section is given twice.");

    auto const text = file.read(section->offset, section->size);
    if (digestOf(text.view()) != section->checksum) {
      layouts_.forget(source.file);
      throw std::runtime_error("Another program is changing the file.");
    }
    workspace.reserve(section->variableCount);
    readVariables(text, workspace);
    return {{}, textOf(section->checksum)};
  }

  /// Nothing when the file changed under the lock.
  std::optional<Transfer> trySave(Source const& source, inWorkSpace_tag const& workspace,
                                  std::u16string const& expected) {
    auto const path = pathOf(source.file);
    auto const file = DataFile::lock(path);
    auto const old = file.read();
    auto const onDisk = layouts_.layoutOf(source.file, old)->find(source.section);
    if (!onDisk || onDisk->isAmbiguous || textOf(onDisk->checksum) != expected) {
      return Transfer{messages::SectionChanged(source.file, source.section)};
    }
    if (!DataFile::isWritable(path)) throw std::runtime_error("The file or its folder is read-only.");

    std::string content;
    content.reserve(old.view().size() + old.view().size() / 2);
    content += old.view().substr(0, onDisk->offset);
    appendSection(content, old.view().substr(onDisk->offset, onDisk->size), compareMembers(old, *onDisk, workspace),
                  workspace);
    auto const text = std::string_view(content).substr(onDisk->offset);
    Section const section{onDisk->offset, text.size(), workspace.size(), digestOf(text)};
    content += old.view().substr(onDisk->offset + onDisk->size);

    if (!file.replace(content, old.view())) return std::nullopt;
    layouts_.sectionReplaced(source.file, content, *onDisk, section);

    // The section is written now, even if this fails: with its checksum, the next try is not refused.
    auto transfer = reporting<messages::CannotWriteVariable, messages::CannotWrite>(source, [&] {
      file.syncFolder();
      return Transfer();
    });
    transfer.checksum = textOf(section.checksum);
    return transfer;
  }

  LayoutCache layouts_;
};

}  // namespace

std::shared_ptr<Adapter> createAdapter() { return std::make_shared<JsonAdapter>(); }

}  // namespace qv::data::adapter::json
