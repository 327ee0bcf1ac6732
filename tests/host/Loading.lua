local dumped = string.dump(function(a, b)
  local t = {a, b, "x"}
  return t[1] + #t
end)

--- The dumped function with three bytes past its header overwritten. Lua would run many of these, and crash.
local function damaged(seed)
  math.randomseed(seed)
  local chunk = dumped
  for _ = 1, 3 do
    local at = math.random(21, #chunk)
    chunk = chunk:sub(1, at - 1) .. string.char(math.random(0, 255)) .. chunk:sub(at + 1)
  end
  return chunk
end

test("RefusesPrecompiledChunksInEveryWayOfLoadingCode", function()
  package.path = "./?.lua"
  writeFile("compiled.lua", dumped)
  local refused = "attempt to load a binary chunk"
  for _, case in ipairs {
    {"load", function() return load(dumped) end},
    {"load, with its mode", function() return load(dumped, "=x", "bt") end},
    {"load, from a reader function", function() return load(coroutine.wrap(function() coroutine.yield(dumped) end)) end},
    {"loadfile", function() return loadfile("compiled.lua") end},
    {"loadfile, with its mode", function() return loadfile("compiled.lua", "bt", {}) end},
  } do
    local loaded, message = case[2]()
    expect({case[1], loaded}, {case[1]})
    expectIn(message, refused)
  end
  for _, case in ipairs {
    {"dofile", refused, function() dofile("compiled.lua") end},
    {"require", "error loading module 'compiled' from file './compiled.lua':\n\t" .. refused,
     function() require("compiled") end},
    {"load, for binary only", "bad argument #3 to 'load' (binary chunks are not loaded: this host takes Lua code as text",
     function() load(dumped, "=x", "b") end},
    {"loadfile, for binary only", "bad argument #2 to 'loadfile' (binary chunks are not loaded",
     function() loadfile("compiled.lua", "b") end},
  } do
    local succeeded, failure = pcall(case[3])
    expect({case[1], succeeded}, {case[1], false})
    expectIn(failure, case[2])
  end
  for seed = 1, 50 do
    local loaded = load(damaged(seed), "=damaged")
    if loaded then pcall(loaded, 1, 2) end
    expect({seed, loaded}, {seed})
  end
end)

test("LoadsTextInEveryWay", function()
  package.path = "./?.lua"
  writeFile("text.lua", "#!/usr/bin/env qvhost\nreturn 'text', ...")
  local parts = {"return ", "x ", "* 2"}
  expect({
    load("return 1 + 1")(),
    load("return x", "=x", "t", {x = 3})(),
    load(function() return table.remove(parts, 1) end, "=parts", nil, {x = 4})(),
    select(2, load("x =", "=broken")),
    {loadfile("text.lua", "t")(5)},
    {dofile("text.lua")},
    {require("text")},
  }, {2, 3, 8, "broken:1: unexpected symbol near <eof>", {"text", 5}, {"text"}, {"text", "./text.lua"}})
  expectIn(select(2, pcall(require, "absent")), "no file './absent.lua'")
end)

test("LoadsNothingUnderAModeThatLetsNeitherTextNorBinaryIn", function()
  writeFile("text.lua", "return 1")
  writeFile("compiled.lua", dumped)
  for _, mode in ipairs {"x", ""} do
    for _, case in ipairs {
      {"text", load("return 1", "=x", mode)}, {"binary", load(dumped, "=x", mode)},
      {"text file", loadfile("text.lua", mode)}, {"binary file", loadfile("compiled.lua", mode)},
    } do
      expect({mode, case[2]}, {mode})
      expectIn(case[3], ("attempt to load a %s chunk (mode is '%s')"):format(case[1]:match("%a+"), mode))
    end
  end
end)

test("LoadsNoNativeCode", function()
  -- The library of the Lua that runs this script, whose own `load` takes precompiled chunks.
  local lua = readFile("/proc/self/maps"):match("%s(/%S*liblua[^/%s]*)\n")
  assert(lua, "qvhost has a Lua library of its own")
  expect({package.loadlib, #package.searchers}, {nil, 2})
  package.cpath, package.path = lua, ""
  expectIn(select(2, pcall(require, "base")), "module 'base' not found")
end)
