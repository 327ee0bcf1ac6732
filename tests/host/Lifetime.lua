local function openConnections() return cache.CacheConnectionManager.getInstance():getNumberOfConnections() end

test("AnObjectKeepsItsModelAlive", function()
  local conn = open()
  collect()
  expect({conn:copyVariableToVORLAX("gain").Value, openConnections()}, {2.5, 1})
  conn = nil
  collect()
  expect(openConnections(), 0)
end)

test("DestroyingAModelClosesItsConnections", function()
  local conn, source, model = open()
  model:destroy()
  expect(openConnections(), 0)
  for _, object in ipairs {conn, source, model} do raises("InvalidHandle", object.destroy, object) end
end)

test("ACollectionKeepsItsOwnerAlive", function()
  local model = rk.zero.Model()
  local function entries()
    local report = cache.CacheUpdateReport(model)
    report:createIntoUpdateReport({source = "a"})
    return report.updateReport
  end
  local map = entries()
  collect()
  expect(map:get("a").source, "a")

  model:destroy()
  model = nil
  collect()
  raises("InvalidHandle", function() return #map end)
  raises("InvalidHandle", map.keys, map)
end)

test("AnObjectThatAFinaliserBringsBackIsInvalid", function()
  local revived
  setmetatable({open()}, {__gc = function(objects) revived = objects end})
  collect()
  local conn, _, model = table.unpack(revived)
  raises("InvalidHandle", function() conn:saveChanges() end)
  raises("InvalidHandle", cache.Util, model)
  expect(openConnections(), 0)
end)

test("FinalisersMayUseTheLibraryAtAnyTime", function()
  for _, mode in ipairs {"incremental", "generational"} do
    collectgarbage(mode)
    local finalised = 0
    for i = 1, 200 do
      local conn, _, model = open()
      local all = conn:getAllData(model)
      setmetatable({}, {__gc = function()
        pcall(i % 2 == 0 and model.destroy or conn.closeConnection, i % 2 == 0 and model or conn)
        finalised = finalised + #cachemgr.DataCacheManager.getInstance()
      end})
      expect(each(all, "name"), {"gain", "limits", "taps"})
    end
    collect()
    expect({finalised, openConnections()}, {200, 0})
  end
end)
