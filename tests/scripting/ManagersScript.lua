local Manager = cachemgr.DataCacheManager

test("FindsConnectionsByIdentifier", function()
  local manager = cache.CacheConnectionManager.getInstance()
  local conn = open()
  expect({manager:getNumberOfConnections(), manager:isConnectionValid(conn.uuid:upper())}, {1, true})
  expect(manager:getConnection(conn.uuid), conn)
  for _, text in ipairs {"{" .. conn.uuid .. "}", " " .. conn.uuid, conn.uuid .. "0", conn.uuid:sub(2), ""} do
    local failure = raises("rk0:messages:InvalidValue", manager.isConnectionValid, manager, text)
    expectIn(failure.message, "not the text '" .. text .. "'")
  end

  conn:closeConnection()
  expect({manager:getNumberOfConnections(), manager:isConnectionValid(conn.uuid)}, {0, false})
  expect(#manager:getConnection(conn.uuid), 0)
end)

test("ReachesTheCachesThroughTheirManager", function()
  expect(Manager.isInstantiated(), false)
  local conn, source, model = open()
  local manager = Manager.getInstance()
  expect({Manager.isInstantiated(), manager:tmp_getTotalCacheSize(), manager:isCacheDirty(source)}, {true, 3, false})
  expect(tostring(manager:getCacheContainer(source)), "qv.data.adapter.DataContainer")
  assert(manager:getSavedSourceChecksum(source) ~= "")
  expect(#manager:getDuplicateVariables({source}), 0)

  manager:assignInVariable("gain", 3, source)
  manager:deleteVariable("taps", source)
  expect({manager:isCacheDirty(source), manager:evalInWorkspace(source, "gain + 1")}, {true, 4})
  expect({manager:copyVariableToVORLAX("gain", source), manager:copyVariableToVORLAX("taps", source)}, {3, {}})

  manager:clearCacheContainers()
  expect({manager:getSavedSourceChecksum(source), #manager:getCacheContainer(source)}, {"", 0})
  expect(#conn:getAllData(model), 0)
end)

test("EvictsWhatHasNoConsumer", function()
  local conn, source = open()
  local manager = Manager.getInstance()
  manager:tmp_setMemoryUsageThreshold(1)
  manager:unregisterConsumer(conn.uuid, {source})
  open("Plant")
  expect({manager:tmp_getMemoryUsageThreshold(), #manager:getCacheContainer(source)}, {1, 0})
end)

test("ConstructsManagersBesideTheProcessWideOnes", function()
  local model = rk.zero.Model()
  for _, class in ipairs {Manager, cache.CacheConnectionManager, qv.data.srcref.ReferenceManager} do
    assert(rawequal(class.getInstance(), class.getInstance()))
    assert(class(model) ~= class.getInstance())
  end
  local own = Manager(model)
  expect(own:tmp_getMemoryUsageThreshold(), 4)
  own:init()
  expect(own:tmp_getMemoryUsageThreshold(), 2000)
  expect(qv.data.srcref.ReferenceManager.getInstance():getAllReferences({"a", "b"}), {})
end)

test("SurvivesDestroyedManagers", function()
  for _, class in ipairs {Manager, cache.CacheConnectionManager, qv.data.srcref.ReferenceManager} do
    local conn, source, model = open()
    local manager = class.getInstance()
    manager:destroy()
    raises("InvalidHandle", manager.destroy, manager)
    for _, method in ipairs {"getAllData", "updateCacheFromSources"} do
      local succeeded, failure = pcall(conn[method], conn, model)
      assert(succeeded or failure.identifier == "rk0:messages:InvalidValue", failure)
    end
    conn:closeConnection()
    expect(open():evalinExprInSource(source, "gain"), 2.5)
  end
end)

test("SurvivesADestroyedDataContainer", function()
  local conn, source, model = open()
  conn:assignInVariable("gain", 1, source)
  local before = readFile("car.json")
  Manager.getInstance():getCacheContainer(source):destroy()
  pcall(conn.getAllData, conn, model)
  pcall(conn.evalinExprInSource, conn, source, "gain")
  pcall(conn.saveChanges, conn)
  expect(readFile("car.json"), before)

  -- An assignment either holds, or says that it does not.
  if pcall(conn.assignInVariable, conn, "gain", 9, source) then expect(conn:evalinExprInSource(source, "gain"), 9) end
end)

test("FindsVictimsThroughThePolicyAndItsInterface", function()
  local model = rk.zero.Model()
  local container = cachemgr.SourceConsumerPairMapContainer(model)
  for _, key in ipairs {"c", "b", "a"} do container:createIntoConsumerMap({source = key}) end
  container:insertConsumerForSource(container.uuid, "c")

  local Interface, policy = cachemgr.eviction.IEvictionPolicy, cachemgr.eviction.DefaultEvictionPolicy(model)
  expect({policy:findVictims(container), Interface.findVictims(policy, container)}, {{"a", "b"}, {"a", "b"}})
  expect(policy:findVictims({}), {})
  raises("NoConstructor", Interface, model)
end)
