local id = "0a1b2c3d-0000-4000-8000-00000000000f"

test("TakesInitialiserAndIdentifierInEitherOrder", function()
  local Pair, fields = cache.DataSourceReferencePair, {dataSrc = "a", refCount = -1}
  for _, pair in ipairs {Pair(rk.zero.Model(), fields, id), Pair(rk.zero.Model(), id:upper(), fields)} do
    expect({pair.dataSrc, pair.refCount, pair.uuid}, {"a", -1, id})
  end

  local model = rk.zero.Model()
  local first = Pair(model, id)
  raises("UniquenessConstraint", Pair, model, id)
  for _, options in ipairs {{id, id}, {fields, fields}, {"no identifier"}, {{fields, fields}}, {{}}} do
    raises("InvalidValue", Pair, model, table.unpack(options))
  end
  expectIn(raises("UnknownField", Pair, model, {count = 1}).message, "count")
  expectIn(raises("WrongType", Pair, model, {refCount = 1.5}).message, "refCount")
  expectIn(raises("WrongType", cachemgr.SourceConsumerPair, model, {consumers = {id, 1}}).message, "consumers")
  raises("UnknownField", cache.CacheConnection, model, {cacheMgr = cachemgr.DataCacheManager.getInstance()})
  raises("CannotCreateWithoutModel", Pair, {})
  raises("CannotCreateWithoutModel", Pair, first)
end)

test("InitialisesReferencesLiteralsAndCollections", function()
  local conn, _, model = open()
  local pair = cache.UUIDConnPair(model, {conn = conn, connUuid = id})
  expect({pair.conn, pair.connUuid}, {conn, id})
  expect(cache.UpdateReportEntry(model, {updateResult = "Incomplete"}).updateResult:getValue(), 2)
  expect(cachemgr.SourceConsumerPair(model, {consumers = {id, id}}).consumers:values(), {id})

  local duplicate = cachemgr.DuplicateVariableInfo(model, {varName = "gain"})
  local map = cachemgr.DuplicateVariables(model, {dupVars = {duplicate}}).dupVars
  expect(map:get("gain").varName, "gain")
end)

test("ReadsBackWhatWasSet", function()
  local conn, source, model = open()
  for class, values in pairs {
    [cache.DataDefinition] = {name = "größe 𝛑", source = "a\0b"},
    [cache.DataSourceReferencePair] = {dataSrc = "a", refCount = math.mininteger},
    [cache.UpdateReportEntry] = {source = "a", updateResult = cache.CacheUpdateResult.Incomplete},
    [cache.UUIDConnPair] = {connUuid = id, conn = conn},
    [cachemgr.VariableInfo] = {dataSrc = source},
    [cachemgr.SourceWorkspacePair] = {source = "a", wksChecksum = "b", savedSourceChecksum = "c", isWksDirty = true,
                                      wksSize = 2.0 ^ 63, dataContainer = qv.data.adapter.DataContainer(model)},
  } do
    local record = class(model)
    for name, value in pairs(values) do record[name] = value end
    for name, value in pairs(values) do expect(record[name], value) end
  end

  local pair = cache.UUIDConnPair(model, {conn = conn})
  pair.conn = {}
  expect(#pair.conn, 0)
  pair.connUuid = id:upper()
  raises("InvalidValue", function() pair.connUuid = id .. "0" end)
  expect(pair.connUuid, id)
end)

test("CreatesIntoEachKindOfProperty", function()
  local model = rk.zero.Model()
  local report = cache.CacheUpdateReport(model)
  local entry = report:createIntoUpdateReport({source = "b"}, id)
  report:createIntoUpdateReport()
  raises("UniquenessConstraint", report.createIntoUpdateReport, report)
  raises("InvalidValue", report.createIntoUpdateReport, report, "no identifier")
  expect({report.updateReport:keys(), report.updateReport:get("b"), entry.uuid}, {{"", "b"}, entry, id})

  local duplicate = cachemgr.DuplicateVariableInfo(model)
  local infos = {duplicate:createIntoInfo(), duplicate:createIntoInfo(), duplicate:createIntoInfo()}
  expect({tostring(duplicate.info), duplicate.info:values()}, {"rk.zero.Sequence", infos})

  local source = infos[1]:createIntoDataSrc()
  expect(infos[1].dataSrc, source)
  duplicate:destroy()
  raises("InvalidHandle", source.clone, source, model)

  local pair = cachemgr.SourceWorkspacePair(model)
  pair:clearWks()
  pair:createIntoDataContainer()
  expect(pair:createIntoDataContainer(), pair.dataContainer)
  pair:clearWks()
end)

test("MakesNoSourceWhoseKeyIsNotThatOfItsFileAndSection", function()
  local model = rk.zero.Model()
  local car = sourceOf("Plant", model)
  local info = cachemgr.VariableInfo(model)
  for name, value in pairs {srcName = car.srcName, sectionName = "Plant", srcFileExtension = ".json",
                            encodedInfo = car.encodedInfo} do
    expectIn(raises("UnknownField", cache.DataSourceInfo, model, {[name] = value}).message, name)
    expectIn(raises("UnknownField", info.createIntoDataSrc, info, {[name] = value}).message, name)
  end

  -- A bare one names no file, so nothing can be read through it.
  local bare = cache.DataSourceInfo(model)
  expect({bare.srcName, bare.sectionName, bare.srcFileExtension, bare.encodedInfo}, {"", "", "", ""})
  raises("DataSourceNotFound", cache.CacheConnection.createConnection, {bare}, model)
end)

test("KeepsConsumersBySource", function()
  local model = rk.zero.Model()
  local container, pair = cachemgr.SourceConsumerPairMapContainer(model), cachemgr.SourceConsumerPair(model)
  local map, consumers = container.consumerMap, pair.consumers
  expect({tostring(map), tostring(consumers)}, {"rk.zero.Map", "rk.zero.PrimitiveSet"})

  pair:initSource("a")
  for _, argument in ipairs {pair, pair, {}} do container:registerConsumerPair(argument) end
  container:insertConsumerForSource(id, "a")
  expect({container:hasInfoForSource("a"), pair.source, map:values(), consumers:values()}, {true, "a", {pair}, {id}})

  container:removeConsumerForSource(id, "a")
  container:removeConsumerPairForSource("a")
  expect({container:hasInfoForSource("a"), #map, #consumers, #map:get("a")}, {false, 0, 0, 0})
end)

test("PublishesTheEnumerations", function()
  for class, names in pairs {
    [cache.CacheUpdateResult] = {"Updated", "NotUpdated", "Incomplete"},
    [cachemgr.CacheStatus] = {"Missing", "Clean", "Dirty"},
    [cachemgr.SourceFileStatus] = {"Missing", "Changed", "UnChanged"},
  } do
    for i, name in ipairs(names) do
      local literal = class[name]
      expect({literal:getValue(), literal:getLiteral(), literal:getPublicIdentifier()}, {i - 1, name, name})
      expect({class(name), class(i - 1), tostring(literal)}, {literal, literal, name})
    end
  end
  assert(cachemgr.CacheStatus.Missing ~= cachemgr.SourceFileStatus.Missing)

  local entry = cache.UpdateReportEntry(rk.zero.Model())
  entry.updateResult = "NotUpdated"
  for _, wrong in ipairs {"updated", "", 2, {}, {"Updated", "Updated"}, cachemgr.CacheStatus.Dirty} do
    expectIn(raises("WrongType", function() entry.updateResult = wrong end).message, "NotUpdated")
  end
  expect(entry.updateResult, cache.CacheUpdateResult.NotUpdated)
  raises("WrongType", cache.CacheUpdateResult, 3)
end)
