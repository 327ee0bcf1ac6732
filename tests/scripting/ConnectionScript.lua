local Connection = cache.CacheConnection

test("ReadsBySourceAndByName", function()
  writeFile("van.json", '{"Controller": {"gain": 7, "axles": 2}}')
  local model = rk.zero.Model()
  local car, van = sourceOf("Controller", model), sourceOf("Controller", model, "van.json")
  local conn = Connection.createConnection({car, van}, model)

  expect(each(conn:getDataSourceClosure(model), "encodedInfo"), {car.encodedInfo, van.encodedInfo})
  expect(each(conn:getDataByName("gain", model), "source"), {car.srcName, van.srcName})
  expect(each(conn:getDataByNameFromSources("gain", van, model), "source"), {van.srcName})
  expect(each(conn:getDataByNameUsingEvalin("gain + 1", model), "name"), {"gain + 1", "gain + 1"})
  expect(each(conn:getAllData(model), "name"), {"axles", "gain", "gain", "limits", "taps"})
  expect(each(conn:getAllDataFromSources({van}, model), "name"), {"axles", "gain"})
  expect(#conn:getDataByName("nothing", model), 0)

  expect(each(conn:copyVariableToVORLAX("gain"), "Value"), {2.5, 7})
  expect(conn:copyVariableToVORLAX("axles"), {Source = van.srcName, Value = 2})
  expect(conn:copyVariableToVORLAX("nothing"), {})
  expect(conn:evalinExprInSource(car, "gain * limits.high"), 25.0)
  expect(conn:evalinExprInSource(car, "nothing +"), {})
end)

test("EditsAndSaves", function()
  local conn, source = open()
  expect({conn:isWritable(source), conn:hasUnwritableSources(), conn:hasUnsavedChanges()}, {true, false, false})
  expect(select("#", conn:assignInVariable("gain", 4.0, source)), 0)
  conn:deleteVariable("taps", source)
  expect(conn:hasUnsavedChanges(), true)
  conn:saveChanges()
  expect(conn:hasUnsavedChanges(), false)
  expectIn(readFile("car.json"), '"gain": 4.0')
  expect(readFile("car.json"):find("taps"), nil)

  os.execute("chmod a-w car.json")
  expect({conn:isWritable(source), conn:hasUnwritableSources()}, {false, true})
end)

test("ChangesItsReferences", function()
  writeFile("van.json", '{"Van": {}}')
  local model = rk.zero.Model()
  local conn = Connection.createConnection({}, model)
  local function sections() return each(conn:getDataSourceClosure(model), "sectionName") end
  expect(sections(), {})
  conn:addReference(sourceOf("Plant", model))
  conn:addReference(sourceOf("Van", model, "van.json"))
  expect(sections(), {"Plant", "Van"})
  conn:removeReference(sourceOf("Plant", model))
  expect(sections(), {"Van"})
  conn:updateReferences({conn:getDataSourceClosure(model), sourceOf("Tyres", model)})
  expect(sections(), {"Tyres", "Van"})
end)

test("RefusesToSaveOverAnEditAndReportsTheRefresh", function()
  local conn, source, model = open()
  editFile("car.json", "2%.5", "3.5")
  expect(raises("qv_data_source_cache:messages:DataSourceChangedOnDisk", conn.saveChanges, conn).arguments,
         {source.srcName})

  local entries = conn:updateCacheFromSources(model).updateReport
  expect(entries:keys(), {source.srcName})
  expect(entries:get(source.srcName).updateResult, cache.CacheUpdateResult.Updated)
  expect(conn:copyVariableToVORLAX("gain").Value, 3.5)
end)

test("RefusesWhatIsClosedDestroyedOrEmpty", function()
  local conn, source, model = open()
  local gone, goneModel = source:clone(model), rk.zero.Model()
  gone:destroy()
  goneModel:destroy()
  expect(raises("rk0:messages:InvalidValue", conn.addReference, conn, gone).message,
         "CacheConnection.addReference: An object of class 'qv.data.srccache.DataSourceInfo' is needed, but the one " ..
         "given has been closed or destroyed.")
  expectIn(raises("InvalidValue", conn.isWritable, conn, {}).message, "is empty")
  expectIn(raises("InvalidValue", Connection.createConnection, {source, gone}, model).message, "number 2")
  raises("CannotCreateWithoutModel", conn.getDataByName, conn, "nothing", goneModel)
  raises("InvalidHandle", gone.clone, gone, model)
  raises("InvalidHandle", conn.saveChanges, source)

  conn:closeConnection()
  expect(raises("VORLAX:class:InvalidHandle", conn.addReference, conn, gone).arguments, {})
  raises("InvalidHandle", conn.closeConnection, conn)
  raises("InvalidHandle", conn.getDataByName, conn, 1, 2, 3)
  Connection(model):closeConnection()
end)

test("SaysWhatIsWrongAndWithWhat", function()
  local conn, source, model = open()
  local folder = source.srcName:match("^(.*)/car%.json$")
  for _, case in ipairs {
    {"UniquenessConstraint", "CacheConnection.createConnection: Another element already has the key '" ..
       source.encodedInfo .. "' in the map 'dataSrcs' of class 'qv.data.srccache.CacheConnection'.",
     Connection.createConnection, {source, source}, model},
    {"DataSourceNotFound", "The data source 'bus.json' does not exist. A relative path is looked for from the " ..
       "current folder, '" .. folder .. "'.", sourceOf, "Plant", model, "bus.json"},
    {"DataSourceNotFound", "The data source '/bus.json' does not exist.", sourceOf, "Plant", model, "/bus.json"},
  } do
    expect(raises(case[1], table.unpack(case, 3)).message, case[2])
  end

  cachemgr.DataCacheManager.getInstance():destroy()
  for _, call in ipairs {{conn.copyVariableToVORLAX, conn, "gain"}, {conn.saveChanges, conn}} do
    expectIn(raises("InvalidValue", table.unpack(call)).message,
             ": The process-wide cache manager that this connection used has been destroyed. Open a new connection")
  end
  Connection.createConnection({source}, model):closeConnection()
end)

test("DoesNotCacheObjects", function()
  local conn, source, model = open()
  raises("CannotCastIncompatibleTypes", conn.assignInVariable, conn, "gain", {deep = {1, model}}, source)
  expect(conn:hasUnsavedChanges(), false)
end)

test("DescribesSourcesAndTheirAdapters", function()
  local model = rk.zero.Model()
  local source = sourceOf("Plant", model, "./car.json"):clone(model)
  expect({source.srcName:match("^/.*[^.]/(.*)"), source.sectionName, source.srcFileExtension, source.encodedInfo},
         {"car.json", "Plant", ".json", source.srcName .. "#Plant"})
  expect(raises("DataSourceNotFound", sourceOf, "Plant", model, "bus.json").arguments, {"bus.json"})

  local Util, sections = cache.Util, {"Controller", "Plant", "Tyres"}
  expect({Util.exist("car.json"), Util.exist("bus.json")}, {true, false})
  expect({Util.getAdaptersForWrite("car.json"), Util.getAdaptersForReadAndWrite("car.json")}, {sections, sections})
  expect(Util.getNumOfAdaptersForWrite("car.json", "Plant"), 1)
  os.execute("chmod a-w car.json")
  expect({Util.getAdaptersForRead("car.json"), Util.getAdaptersForWrite("car.json")}, {sections, {}})
  expect({Util.getNumOfAdaptersForRead("car.json", "Plant"), Util.getNumOfAdaptersForWrite("car.json", "Plant")}, {1, 0})
end)
