-- What a script is told of a failure about a data source, without --trace.

local parts = '{"Motor": {"rpm": 6000}, "Battery": {"capacity": 75.0}, "Thermal": {"limit": 90}}'

test("NamesEachMissingSectionAndThoseThatTheFileHas", function()
  writeFile("parts.json", parts)
  local model = rk.zero.Model()
  local failure = raises("NoReadingAdaptersFound", cache.CacheConnection.createConnection,
                         {sourceOf("Motr", model, "parts.json"), sourceOf("Thermo", model, "parts.json")}, model)
  expect(#failure.items, 2)
  for i, section in ipairs {"Motr", "Thermo"} do
    local item = failure.items[i]
    expect({item.identifier, #item.arguments}, {"qv_data_source_cache:messages:NoReadingAdaptersFound", 1})
    expect(item.arguments[1]:match("[^/]*$"), "parts.json")
    expectIn(item.message, "No adapter can read the section '" .. section .. "' of '")
    expectIn(item.message, "has no section '" .. section .. "'. Its sections are 'Motor', 'Battery', 'Thermal'.")
  end
end)

test("NamesTheSectionOfAStaleOrDirtyCacheAndSaysWhatToDo", function()
  writeFile("parts.json", parts)
  local model = rk.zero.Model()
  local motor = sourceOf("Motor", model, "parts.json")
  local conn = cache.CacheConnection.createConnection({motor, sourceOf("Battery", model, "parts.json")}, model)
  conn:assignInVariable("rpm", 7000, motor)
  editFile("parts.json", "6000", "6500")

  local changed = raises("DataSourceChangedOnDisk", conn.saveChanges, conn)
  expectIn(changed.message, "The section 'Motor' of '")
  expectIn(changed.message, "updateCacheFromSources")
  local dirty = raises("UpdateDirtyCache", conn.updateCacheFromSources, conn, model)
  expectIn(dirty.message, "The cache of the section 'Motor' of '")
  expectIn(dirty.message, "Save them first")

  cache.cachemgr.DataCacheManager.getInstance():clearCacheContainers()
  local cleared = raises("DataSourceChangedOnDisk", conn.saveChanges, conn)
  expect(#cleared.items, 2)
  for _, item in ipairs(cleared.items) do
    expectIn(item.message, "was not saved: it has no cache")
    assert(not item.message:find("changed on disk"), item.message)
  end
  conn:updateCacheFromSources(model)
  conn:saveChanges()
end)
