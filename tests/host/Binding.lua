test("TreatsEveryObjectAsAnArray", function()
  local conn, _, model = open()
  expect({#conn, conn[1] == conn, conn[2], conn[0], conn[-1], conn[1.5]}, {1, true})

  local all, names = conn:getAllData(model), {}
  for i, definition in ipairs(all) do names[definition] = i end
  expect({#all, names[all[3]], all[1] == all[2], all == model}, {3, 3, false, false})
  expectIn(raises("NotOneObject", function() return all.name end).message, "3 objects")

  local none = conn:getDataByName("nothing", model)
  expect({#none, none[1]}, {0})
  raises("InvalidHandle", function() return none.name end)
end)

test("TreatsACollectionAsAListOfWhatItHolds", function()
  local owner = cachemgr.DuplicateVariableInfo(rk.zero.Model())
  local sequence, seen = owner.info, {}
  local infos = {owner:createIntoInfo(), owner:createIntoInfo(), owner:createIntoInfo()}
  for i, info in ipairs(sequence) do seen[i] = info end
  expect({#sequence, seen, sequence == owner.info}, {3, infos, true})
  infos[2]:destroy()
  expect({#sequence, sequence[1], sequence[2], sequence[3]}, {2, infos[1], infos[3]})
  raises("InvalidValue", sequence.at, sequence, 2)
  raises("UnknownMember", function() return sequence:keys() end)
end)

test("NamesTheMemberThatWasMisused", function()
  local conn, source, model = open()
  for _, case in ipairs {
    {"UnknownMember", "'qv.data' has no member 'nothing'.", function() return qv.data.nothing end},
    {"UnknownMember", "'nothing'", function() return cache.Util.nothing end},
    {"UnknownMember", "'nothing'", function() conn:nothing() end},
    {"UnknownMember", "'true'", function() conn[true] = 1 end},
    {"ReadOnlyMember", "'DataSourceInfo.srcName'", function() source.srcName = "" end},
    {"ReadOnlyMember", "saveChanges", function() conn.saveChanges = print end},
    {"ReadOnlyMember", "Util", function() cache.Util = 1 end},
    {"NotOneObject", "'CacheConnection.getDataByName'", function() conn.getDataByName("gain", model) end},
    {"NotOneObject", "'CacheConnection.getAllData'", function() conn.getAllData(model) end},
    {"host:error", "Util.exist: A method of a class is called with '.'", function() cache.Util:exist("a") end},
    {"host:error", "Argument 1 cannot be used. It is the class", function() conn:getAllData(rk.zero.Model) end},
    {"host:error", "Argument 2 cannot be used. A function", function() cache.Util(model, {print}) end},
    {"InvalidValue", "has no use for the text 'x'.", function() cache.Util(model, "x") end},
    {"WrongArgumentCount", "it takes 2, not 1", function() conn:getDataByName("gain") end},
    {"WrongArgumentCount", "it takes 1 to 3, not 0", function() cache.Util() end},
    {"WrongType", "takes a text as argument 1, not the number 7.", function() conn:getDataByName(7, model) end},
    {"WrongType", "'rk.zero.Model' as argument 2, not nil.", function() conn:getDataByName("gain", nil) end},
  } do
    expectIn(raises(case[1], case[3]).message, case[2])
  end
end)

test("GivesErrorsAsTables", function()
  local model = rk.zero.Model()
  writeFile("van.json", "{}")
  local car, van = sourceOf("Nothing", model), sourceOf("Van", model, "van.json")
  local failure = raises("NoReadingAdaptersFound", cache.CacheConnection.createConnection, {car, van}, model)
  local first, second = table.unpack(failure.items)
  expect(first, {identifier = failure.identifier, arguments = failure.arguments, message = failure.message})
  expect({#failure.items, tostring(failure)}, {2, first.message .. "\n" .. second.message})
  expect({first.arguments[1] == second.arguments[1], #second.arguments}, {false, 1})

  local conn, source = open()
  local plain = raises("^host:error", conn.assignInVariable, conn, "gain", print, source)
  expect({plain.arguments, #plain.items, tostring(plain)}, {{}, 1, plain.message})
end)

test("CarriesValuesToTheFileAndBack", function()
  local conn, source, model = open()
  local value = {whole = 2, real = 2.0, text = "é", none = host.null, flags = {true, false}, one = {1}, empty = {}}
  conn:assignInVariable("value", value, source)
  conn:saveChanges()
  cachemgr.DataCacheManager.getInstance():clearCacheContainers()
  conn:updateCacheFromSources(model)
  local hit = conn:copyVariableToVORLAX("value")
  expect({#hit, hit[1] == hit, hit.Value}, {1, true, value})
end)

test("ReadsTheDeepestValueThatItTakes", function()
  writeFile("van.json", '{"Van": {"deep": 1}}')
  local conn, source, model = open()
  conn:addReference(sourceOf("Van", model, "van.json"))
  local deep = {}
  for _ = 2, 1000 do deep = {deep} end
  raises("host:error", conn.assignInVariable, conn, "deep", {deep}, source)
  conn:assignInVariable("deep", deep, source)
  expect(#conn:copyVariableToVORLAX("deep"), 2)
end)

test("RefusesATableThatWouldNeverEnd", function()
  local conn, source = open()
  local doubled = {}
  for _ = 1, 100 do doubled = {doubled, doubled} end
  expectIn(raises("host:error", conn.assignInVariable, conn, "gain", doubled, source).message, "too large")
end)

test("KeepsTheMetaModelFrozen", function()
  local class = cache.Util.StaticMetaClass()
  raises("InvalidValue", class.destroy, class)
  expect({tostring(class), class.qualifiedName}, {"rk.zero.meta.Class", "qv.data.srccache.Util"})
end)

test("KeepsOfDebugOnlyWhatCannotChangeTheBinding", function()
  local names = {}
  for name in pairs(debug) do names[#names + 1] = name end
  table.sort(names)
  expect({names, require("debug") == debug}, {{"getinfo", "traceback"}, true})

  -- A metamethod is within reach while it runs a script's `__tostring`.
  local index
  local key = setmetatable({}, {__tostring = function() index = debug.getinfo(2, "f").func return "key" end})
  raises("UnknownMember", function() return rk.zero.Model()[key] end)
  expectIn(raises("host:error", index, host.null, "uuid").message, "a value of another type")

  local model = rk.zero.Model()
  for _, attack in ipairs {
    function() debug.setupvalue(cache.Util.exist, 1, "x") end,
    function() debug.setmetatable(model, debug.getmetatable(qv)) end,
    function() debug.getregistry()["host.object"].__index = print end,
  } do
    expect((pcall(attack)), false)
  end
  expect(cache.Util.exist("car.json"), true)

  -- Every function on the stack is within reach, the host's own at the bottom too. Calling that one again would run
  -- the whole script, and this body, inside itself.
  bodiesRun = (bodiesRun or 0) + 1
  local level = 1
  while debug.getinfo(level + 1, "f") do level = level + 1 end
  local ran, failure = pcall(debug.getinfo(level, "f").func)
  expect({ran, bodiesRun}, {false, 1})
  expect(tostring(failure), "The script is running already.")
end)
